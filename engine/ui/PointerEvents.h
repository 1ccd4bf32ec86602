#pragma once
// Pointer-down, drag and pointer-up bindings of a UI element (a touch pad, a hold button).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Fires its bindings when a touch lands on the element, as it moves and when it lifts.
class PointerEvents : public Component {
    NW_COMPONENT(PointerEvents)
  public:
    /// Fired with the PointerEvent of the landing touch.
    EventBindings onPointerDown;
    /// Fired with the PointerEvent of each move of the touch that landed here (wherever it goes).
    EventBindings onDrag;
    /// Fired with the PointerEvent of the lifting touch (wherever it lifts).
    EventBindings onPointerUp;
};

}  // namespace engine
