#pragma once
// What the player asks of the first-person controller this frame: walk, look, sprint, jump.
// On-screen controls write move and look; sprint and jump come from bound buttons or keys.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The first-person controller's input, on the same object as the controller.
class FirstPersonInput : public Component {
    NW_COMPONENT(FirstPersonInput)
  public:
    /// Walking direction: x to the right, y forward; any length (see analogMovement).
    Vec2 move{0.f};
    /// Look change of this frame: x turns, y tilts (screen pixels from a touch pad).
    Vec2 look{0.f};
    /// Held sprint control.
    bool sprint = false;
    /// A jump asked for; the controller clears it once it has seen it.
    bool jump = false;
    /// When true, a move shorter than 1 walks slower; otherwise any move walks at full speed.
    bool analogMovement = false;
    /// The control scheme in use: "Touch", or "KeyboardMouse" for a desktop mouse and keys.
    std::string controlScheme = "Touch";
    /// The keys that also work the sprint and the jump (held sprint, pressed jump).
    std::string sprintKey = "left shift";
    std::string jumpKey = "space";

    /// Sets the sprint control (bound to a hold button's pointer down and up).
    void SprintInput(bool held) { sprint = held; }
    /// Asks for a jump (bound to a button).
    void JumpInput(bool pressed) { jump = pressed; }

    /// Follows the sprint and jump keys when they change.
    void update() override;
};

}  // namespace engine
