/*
 * Reapplies the cursor lock on each update, overriding changes made since the last one; a nonzero
 * `nums` suspends this and leaves the cursor alone.
 */
#include "game/ghosts/CrosserManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

NW_REGISTER(CrosserManager) {
    type.field("maincursor", &CrosserManager::maincursor);
}

void CrosserManager::update() {
    if (nums != 0) return;
    maincursor = false;
    if (engine::Input* input = world().system<engine::Input>()) {
        input->cursorLockState = engine::CursorLockMode::Locked;
        input->cursorVisible = maincursor;
    }
}

}  // namespace game
