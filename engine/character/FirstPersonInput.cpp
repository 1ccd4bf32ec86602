/*
 * Holds the player's requests as plain fields that buttons and keys share, the last writer
 * winning. update writes only sprint and jump, from key changes; move and look are left to their
 * other writers.
 */
#include "engine/character/FirstPersonInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

NW_REGISTER(FirstPersonInput) {
    type.field("move", &FirstPersonInput::move);
    type.field("look", &FirstPersonInput::look);
    type.field("sprint", &FirstPersonInput::sprint);
    type.field("jump", &FirstPersonInput::jump);
    type.field("analogMovement", &FirstPersonInput::analogMovement);
    type.field("controlScheme", &FirstPersonInput::controlScheme);
    type.field("sprintKey", &FirstPersonInput::sprintKey);
    type.field("jumpKey", &FirstPersonInput::jumpKey);
    type.operation("SprintInput", &FirstPersonInput::SprintInput);
    type.operation("JumpInput", &FirstPersonInput::JumpInput);
}

void FirstPersonInput::update() {
    const Input* input = world().system<Input>();
    if (!input) return;
    // Only changes of the keys count, so a bound on-screen button is not overruled every frame.
    if (input->keyDown(sprintKey)) sprint = true;
    // Tested after the press, so a key pressed and released within one frame leaves sprint off.
    if (input->keyUp(sprintKey)) sprint = false;
    // Releasing the key does not withdraw the jump, so a short tap still reaches the controller.
    if (input->keyDown(jumpKey)) jump = true;
}

}  // namespace engine
