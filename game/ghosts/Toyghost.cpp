#include "game/ghosts/Toyghost.h"

#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::TOY, &Toyghost::_toyint}};
    return keys;
}
}  // namespace

NW_REGISTER(Toyghost) {}

void Toyghost::start() {
    heldKeys().load(world());
}

void Toyghost::update() {
    heldKeys().save(world());
    heldKeys().load(world());
}

}  // namespace game
