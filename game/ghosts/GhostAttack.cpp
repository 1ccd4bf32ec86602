#include "game/ghosts/GhostAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/SceneOperator.h"
#include "game/ghosts/ChaseMechanism.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"
namespace game {

NW_REGISTER(GhostAttack) {
    type.field("mainCamera", &GhostAttack::mainCamera);
    type.field("navAgent", &GhostAttack::navAgent);
    type.field("seccam", &GhostAttack::seccam);
    type.field("Crazyrange", &GhostAttack::Crazyrange);
    type.field("fearrange", &GhostAttack::fearrange);
    type.operation("LookAtCameraWithFrozenY", &GhostAttack::LookAtCameraWithFrozenY);
    type.operation("Chase", &GhostAttack::Chase);
    type.operation("StopAI", &GhostAttack::StopAI);
}

void GhostAttack::start() {
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void GhostAttack::update() {
    LookAtCameraWithFrozenY();
    if (SceneOperator::forenemies && Store::getInt(world(), Keys::Gate1) > 0)
        Chase();
    else
        StopAI();
    ChaseMechanism::followCamera(navAgent, mainCamera);
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    ChaseMechanism::killTest(*this, mainCamera, Crazyrange);
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}
void GhostAttack::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void GhostAttack::Chase() {
    ChaseMechanism::chase(navAgent);
}

void GhostAttack::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
