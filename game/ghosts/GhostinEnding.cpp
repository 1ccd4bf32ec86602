#include "game/ghosts/GhostinEnding.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/Endtrigger.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(GhostinEnding) {
    ChaseMechanism::describeShared(type);
}

void GhostinEnding::update() {
    LookAtCameraWithFrozenY();
    if (Endtrigger::goChase)
        Chase();
    else
        StopAI();
    followCamera();
    const float distance = distanceToCamera();
    if (distance <= Crazyrange) {
        // Being caught in the closing chase moves the story on before the death sequence.
        StoryData::Story = 9;
        kill(KillFlag::Raise);
    }
    shakeView(distance);
}

}  // namespace game
