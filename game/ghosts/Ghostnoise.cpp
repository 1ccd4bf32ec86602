/*
 * Gives `chaseFrame` a hunt condition made of two static flags; clearing either one holds the
 * ghost.
 */
#include "game/ghosts/Ghostnoise.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/SceneOperator.h"
#include "game/ghosts/Noise.h"

namespace game {

NW_REGISTER(Ghostnoise) {
    ChaseMechanism::describeShared(type);
}

void Ghostnoise::update() {
    chaseFrame(SceneOperator::forenemies && Noise::Chase);
}

}  // namespace game
