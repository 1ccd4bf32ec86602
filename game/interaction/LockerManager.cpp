/*
 * Sets padlock2 once at start from two stored counters: gate 1 at 0 hides it whatever gate 4
 * holds, while gate 1 at 2 with gate 4 at 0 shows it.
 */
#include "game/interaction/LockerManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/Visibility.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(LockerManager) {
    type.field("padlock2", &LockerManager::padlock2);
}

void LockerManager::start() {
    if (Store::getInt(world(), Keys::Gate1) == 0)
        Visibility::set(padlock2, false);
    else
        Visibility::set(padlock2, Store::getInt(world(), Keys::Gate4) == 0);
}

}  // namespace game
