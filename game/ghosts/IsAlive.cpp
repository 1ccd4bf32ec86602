/*
 * Drives the visibility of the listed objects from a shared flag, applied again every frame so
 * that a change takes effect without a call.
 */
#include "game/ghosts/IsAlive.h"

#include "game/Visibility.h"

namespace game {

NW_REGISTER(IsAlive) {
    type.field("maincharact", &IsAlive::maincharact);
}

void IsAlive::start() {
    aliveagain = false;
    Visibility::setAll(maincharact, true);
}

void IsAlive::update() {
    Visibility::setAll(maincharact, !aliveagain);
}

}  // namespace game
