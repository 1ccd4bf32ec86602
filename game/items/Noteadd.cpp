/*
 * Carries Addnotes between the store and memory through one shared key table: awake loads it,
 * update saves it each frame.
 */
#include "game/items/Noteadd.h"

#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Notes, &Noteadd::Addnotes}};
    return keys;
}
}  // namespace

NW_REGISTER(Noteadd) {}

void Noteadd::awake() {
    heldKeys().load(world());
}

void Noteadd::update() {
    heldKeys().save(world());
}

}  // namespace game
