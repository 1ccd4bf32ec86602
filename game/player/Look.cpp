/*
 * Copies the stick and touch pad values into the first-person input that start looked up on the
 * same object.
 */
#include "game/player/Look.h"

#include "engine/character/FirstPersonInput.h"
#include "engine/core/GameObject.h"
#include "game/player/MovementStick.h"
#include "game/player/Touchscreen.h"

namespace game {

NW_REGISTER(Look) {
    type.field("joystick", &Look::joystick);
    type.field("touchscreen", &Look::touchscreen);
}

void Look::start() {
    _input = gameObject().getComponent<engine::FirstPersonInput>();
}

void Look::update() {
    engine::FirstPersonInput* input = _input.get();
    if (!input) return;
    // Each source is optional: without it, that part of the input is left as it was.
    if (const MovementStick* stick = joystick.get()) input->move = stick->difference;
    if (const Touchscreen* pad = touchscreen.get()) input->look = pad->TouchDist;
}

}  // namespace game
