/*
 * Mirrors four static gate counters into the store: start loads them and each update saves them.
 */
#include "game/interaction/Gatenum.h"

#include "engine/core/TypeRegistry.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
// Built on first use and shared by load and save, so both go through the same pairs of key and
// counter.
const HeldKeys& gateKeys() {
    static const HeldKeys keys{
        {Keys::Gate1, &Gatenum::Gate_1},
        {Keys::Gate2, &Gatenum::Gate_2},
        {Keys::Gate3, &Gatenum::Gate_3},
        {Keys::Gate4, &Gatenum::Gate_4},
    };
    return keys;
}
}  // namespace

NW_REGISTER(Gatenum) {}

void Gatenum::start() {
    gateKeys().load(world());
}

void Gatenum::update() {
    gateKeys().save(world());
}

}  // namespace game
