#pragma once
// Pointer-down and pointer-up bindings of a UI element (a touch pad, a hold button).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Fires its bindings when a touch lands on the element and when that touch lifts.
class PointerEvents : public Component {
    NW_COMPONENT(PointerEvents)
  public:
    /// Fired with the PointerEvent of the landing touch.
    EventBindings onPointerDown;
    /// Fired with the PointerEvent of the lifting touch (wherever it lifts).
    EventBindings onPointerUp;
};

}  // namespace engine
