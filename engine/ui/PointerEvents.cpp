/*
 * Registers the element's three pointer bindings as fields under their own names.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

NW_REGISTER(PointerEvents) {
    type.field("onPointerDown", &PointerEvents::onPointerDown);
    type.field("onDrag", &PointerEvents::onDrag);
    type.field("onPointerUp", &PointerEvents::onPointerUp);
}

}  // namespace engine
