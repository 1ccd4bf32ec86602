/*
 * Runs the shared chase steps one by one, with the switching of the bodies placed between the
 * walk-or-hold step and the follow step. One `hunts` value drives both movement and visibility, so
 * a held ghost is also hidden.
 */
#include "game/ghosts/Devilghost.h"

#include "engine/core/TypeRegistry.h"
#include "game/Visibility.h"
#include "game/flow/Endtrigger.h"

namespace game {

NW_REGISTER(Devilghost) {
    ChaseMechanism::describeShared(type);
    type.field("bodies", &Devilghost::bodies);
}

void Devilghost::start() {
    Visibility::setAll(bodies, false);
    ChaseMechanism::start();
}

void Devilghost::update() {
    LookAtCameraWithFrozenY();
    const bool hunts = !Endtrigger::goChase;
    if (hunts)
        Chase();
    else
        StopAI();
    Visibility::setAll(bodies, hunts);
    followCamera();
    const float distance = distanceToCamera();
    killTest();
    shakeView(distance);
}

}  // namespace game
