/*
 * Registers the window's two bounds and the line as fields of the subtitle asset.
 */
#include "game/flow/Subtitle.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(Subtitle) {
    type.field("start", &Subtitle::start);
    type.field("end", &Subtitle::end);
    type.field("text", &Subtitle::text);
}

}  // namespace game
