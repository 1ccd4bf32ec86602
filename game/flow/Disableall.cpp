/*
 * Switches one list both ways: awake turns it on, whatever state the scene gave it, and
 * Disablefunction turns it off.
 */
#include "game/flow/Disableall.h"

#include "game/Visibility.h"

namespace game {

NW_REGISTER(Disableall) {
    type.field("disables", &Disableall::disables);
    type.operation("Disablefunction", &Disableall::Disablefunction);
}

void Disableall::awake() {
    Visibility::setAll(disables, true);
}

void Disableall::Disablefunction() {
    Visibility::setAll(disables, false);
}

}  // namespace game
