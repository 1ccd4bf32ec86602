#include "game/ghosts/Devilghost.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/Visibility.h"
#include "game/flow/Endtrigger.h"
#include "game/ghosts/ChaseMechanism.h"
namespace game {

NW_REGISTER(Devilghost) {
    type.field("mainCamera", &Devilghost::mainCamera);
    type.field("navAgent", &Devilghost::navAgent);
    type.field("seccam", &Devilghost::seccam);
    type.field("bodies", &Devilghost::bodies);
    type.field("Crazyrange", &Devilghost::Crazyrange);
    type.field("fearrange", &Devilghost::fearrange);
    type.operation("LookAtCameraWithFrozenY", &Devilghost::LookAtCameraWithFrozenY);
    type.operation("Chase", &Devilghost::Chase);
    type.operation("StopAI", &Devilghost::StopAI);
}

void Devilghost::start() {
    Visibility::setAll(bodies, false);
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void Devilghost::update() {
    LookAtCameraWithFrozenY();
    const bool hunts = !Endtrigger::goChase;
    if (hunts)
        Chase();
    else
        StopAI();
    Visibility::setAll(bodies, hunts);
    ChaseMechanism::followCamera(navAgent, mainCamera);
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    ChaseMechanism::killTest(*this, mainCamera, Crazyrange);
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}
void Devilghost::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void Devilghost::Chase() {
    ChaseMechanism::chase(navAgent);
}

void Devilghost::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
