#include "game/ghosts/Ghostnoise.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/SceneOperator.h"
#include "game/ghosts/ChaseMechanism.h"
#include "game/ghosts/Noise.h"
namespace game {

NW_REGISTER(Ghostnoise) {
    type.field("mainCamera", &Ghostnoise::mainCamera);
    type.field("navAgent", &Ghostnoise::navAgent);
    type.field("seccam", &Ghostnoise::seccam);
    type.field("Crazyrange", &Ghostnoise::Crazyrange);
    type.field("fearrange", &Ghostnoise::fearrange);
    type.operation("LookAtCameraWithFrozenY", &Ghostnoise::LookAtCameraWithFrozenY);
    type.operation("Chase", &Ghostnoise::Chase);
    type.operation("StopAI", &Ghostnoise::StopAI);
}

void Ghostnoise::start() {
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void Ghostnoise::update() {
    LookAtCameraWithFrozenY();
    if (SceneOperator::forenemies && Noise::Chase)
        Chase();
    else
        StopAI();
    ChaseMechanism::followCamera(navAgent, mainCamera);
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    ChaseMechanism::killTest(*this, mainCamera, Crazyrange);
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}
void Ghostnoise::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void Ghostnoise::Chase() {
    ChaseMechanism::chase(navAgent);
}

void Ghostnoise::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
