#include "game/ghosts/GhostinEnding.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/Endtrigger.h"
#include "game/ghosts/ChaseMechanism.h"
#include "game/state/StoryData.h"
namespace game {

NW_REGISTER(GhostinEnding) {
    type.field("mainCamera", &GhostinEnding::mainCamera);
    type.field("navAgent", &GhostinEnding::navAgent);
    type.field("seccam", &GhostinEnding::seccam);
    type.field("Crazyrange", &GhostinEnding::Crazyrange);
    type.field("fearrange", &GhostinEnding::fearrange);
    type.operation("LookAtCameraWithFrozenY", &GhostinEnding::LookAtCameraWithFrozenY);
    type.operation("Chase", &GhostinEnding::Chase);
    type.operation("StopAI", &GhostinEnding::StopAI);
}

void GhostinEnding::start() {
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void GhostinEnding::update() {
    LookAtCameraWithFrozenY();
    if (Endtrigger::goChase)
        Chase();
    else
        StopAI();
    ChaseMechanism::followCamera(navAgent, mainCamera);
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    if (distance <= Crazyrange) {
        // Being caught in the closing chase moves the story on before the death sequence.
        StoryData::Story = 9;
        ChaseMechanism::kill(*this, mainCamera, ChaseMechanism::KillFlag::Raise);
    }
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}
void GhostinEnding::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void GhostinEnding::Chase() {
    ChaseMechanism::chase(navAgent);
}

void GhostinEnding::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
