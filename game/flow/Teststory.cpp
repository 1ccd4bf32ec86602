/*
 * Overrides the shared `Inventory` tool counts with values from the scene. `update` repeats the
 * override each frame, so a change made elsewhere to these counts lasts no longer than the next
 * `update`.
 */
#include "game/flow/Teststory.h"

#include "game/ghosts/Toyghost.h"
#include "game/items/Inventory.h"

namespace game {

NW_REGISTER(Teststory) {
    type.field("key1", &Teststory::key1);
    type.field("key2", &Teststory::key2);
    type.field("key3", &Teststory::key3);
    type.field("hammer", &Teststory::hammer);
    type.field("ismodd", &Teststory::ismodd);
}

void Teststory::start() {
    copyCounts();
}

void Teststory::update() {
    if (ismodd) {
        Toyghost::_toyint = 1;
        copyCounts();
        return;
    }
    // With `ismodd` off, the counts copied by `start` last only until the first `update`.
    Inventory::Crobar = 0;
    Inventory::masterky_3 = 0;
    Inventory::masterky_2 = 0;
    Inventory::masterkey = 0;
}

void Teststory::copyCounts() const {
    Inventory::Crobar = hammer;
    Inventory::masterky_3 = key3;
    Inventory::masterky_2 = key2;
    Inventory::masterkey = key1;
}

}  // namespace game
