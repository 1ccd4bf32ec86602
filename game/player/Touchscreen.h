#pragma once
// The touch pad: turns a drag over its rectangle into a per-frame look delta.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Look delta from the finger held on the touch pad. TouchBegin and TouchEnd are bound to
/// the pad's pointer-down and pointer-up events.
class Touchscreen : public engine::Component {
    NW_COMPONENT(Touchscreen)
  public:
    /// Look delta of the current frame, screen pixels (old minus new).
    engine::Vec2 TouchDist{0.f};
    /// Finger position of the previous frame.
    engine::Vec2 PointerOld{0.f};
    /// Index of the tracked touch in the device's current touch list; -1 means none.
    int touchID = -1;
    /// The pad is held.
    bool Pressed = false;

    /// Starts tracking the touch that landed where the event did.
    void TouchBegin(const engine::PointerEvent& baseEvent);
    /// Stops tracking.
    void TouchEnd();
    /// Works out this frame's delta from the tracked touch.
    void update() override;
    /// A pad hidden while held lets go: no delta is left behind, no finger stays tracked.
    void onDisable() override;
};

}  // namespace game
