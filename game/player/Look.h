#pragma once
// Hands the movement stick's displacement and the touch pad's delta to the player's
// first-person input every frame.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class FirstPersonInput;
}  // namespace engine

namespace game {

class MovementStick;
class Touchscreen;

/// Sits on the player object, next to the first-person input.
class Look : public engine::Component {
    NW_COMPONENT(Look)
  public:
    /// The on-screen movement stick.
    engine::Ref<MovementStick> joystick;
    /// The touch pad.
    engine::Ref<Touchscreen> touchscreen;

    /// Takes the first-person input next to it.
    void start() override;
    /// Sets the input's move to the stick's difference and its look to the pad's delta.
    void update() override;

  private:
    engine::Ref<engine::FirstPersonInput> _input;
};

}  // namespace game
