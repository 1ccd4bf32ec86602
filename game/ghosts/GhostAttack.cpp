/*
 * Gives `chaseFrame` a hunt condition evaluated afresh each frame; the store is read only while
 * `forenemies` is set.
 */
#include "game/ghosts/GhostAttack.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flow/SceneOperator.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(GhostAttack) {
    ChaseMechanism::describeShared(type);
}

void GhostAttack::update() {
    chaseFrame(SceneOperator::forenemies && Store::getInt(world(), Keys::Gate1) > 0);
}

}  // namespace game
