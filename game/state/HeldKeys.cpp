/*
 * Copies a list of stored integers into class-level fields and back.
 */
#include "game/state/HeldKeys.h"

#include "game/state/Store.h"

namespace game {

void HeldKeys::load(engine::World& world) const {
    for (const HeldKey& k : keys_) *k.field = Store::getInt(world, k.key);
}

void HeldKeys::save(engine::World& world) const {
    // Checked before the loop, so a save is skipped as a whole.
    if (Store::writesHeld(world)) return;
    for (const HeldKey& k : keys_) Store::setInt(world, k.key, *k.field);
}

}  // namespace game
