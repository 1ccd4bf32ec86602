/*
 * Registers the label's text, colour and layout settings by name, the colour being inherited from
 * Graphic.
 */
#include "engine/ui/Label.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Label) {
    type.field("text", &Label::text);
    type.field<Color>("color", &Label::color);
    type.field("fontSize", &Label::fontSize);
    type.field("alignment", &Label::alignment);
    type.field("wrap", &Label::wrap);
}

}  // namespace engine
