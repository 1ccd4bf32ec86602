/*
 * Compares the camera distance with chaseDistance each frame and either chases and tests for a
 * kill, or holds the agent stopped until the first approach.
 */
#include "game/ghosts/Ghostradius.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(Ghostradius) {
    ChaseMechanism::describeShared(type);
    type.field("alreadyinthefield", &Ghostradius::alreadyinthefield);
    type.field("chaseDistance", &Ghostradius::chaseDistance);
}

void Ghostradius::update() {
    LookAtCameraWithFrozenY();
    const float distance = distanceToCamera();
    if (distance < chaseDistance) {
        // Nothing here clears the latch, so a player who steps back out of range skips StopAI as
        // well as Chase and the kill test.
        alreadyinthefield = true;
        Chase();
        killTest(KillFlag::Log);
    } else if (!alreadyinthefield) {
        StopAI();
    }
    followCamera();
    shakeView(distance);
}

}  // namespace game
