/*
 * Keeps a shared number in step with the stored toy record and shows the toys while it is 1.
 */
#include "game/ghosts/Toyghost.h"

#include "game/Visibility.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::TOY, &Toyghost::_toyint}};
    return keys;
}
}  // namespace

NW_REGISTER(Toyghost) {
    type.field("_toys", &Toyghost::_toys);
}

void Toyghost::start() {
    Visibility::set(_toys, false);
    heldKeys().load(world());
}

void Toyghost::update() {
    // Saving has to come first: loading first would overwrite a value set in memory since the last
    // frame.
    heldKeys().save(world());
    heldKeys().load(world());
    Visibility::set(_toys, _toyint == 1);
}

}  // namespace game
