#include "game/ghosts/Ghostradius.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/ghosts/ChaseMechanism.h"
namespace game {

NW_REGISTER(Ghostradius) {
    type.field("mainCamera", &Ghostradius::mainCamera);
    type.field("navAgent", &Ghostradius::navAgent);
    type.field("seccam", &Ghostradius::seccam);
    type.field("alreadyinthefield", &Ghostradius::alreadyinthefield);
    type.field("chaseDistance", &Ghostradius::chaseDistance);
    type.field("Crazyrange", &Ghostradius::Crazyrange);
    type.field("fearrange", &Ghostradius::fearrange);
    type.operation("LookAtCameraWithFrozenY", &Ghostradius::LookAtCameraWithFrozenY);
    type.operation("Chase", &Ghostradius::Chase);
    type.operation("StopAI", &Ghostradius::StopAI);
}

void Ghostradius::start() {
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void Ghostradius::update() {
    LookAtCameraWithFrozenY();
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    if (distance < chaseDistance) {
        alreadyinthefield = true;
        Chase();
        ChaseMechanism::killTest(*this, mainCamera, Crazyrange, ChaseMechanism::KillFlag::Log);
    } else if (!alreadyinthefield) {
        StopAI();
    }
    ChaseMechanism::followCamera(navAgent, mainCamera);
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}
void Ghostradius::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void Ghostradius::Chase() {
    ChaseMechanism::chase(navAgent);
}

void Ghostradius::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
