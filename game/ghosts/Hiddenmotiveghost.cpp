#include "game/ghosts/Hiddenmotiveghost.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"
#include "game/ghosts/ChaseMechanism.h"
namespace game {

NW_REGISTER(Hiddenmotiveghost) {
    type.field("mainCamera", &Hiddenmotiveghost::mainCamera);
    type.field("Goalpoint", &Hiddenmotiveghost::Goalpoint);
    type.field("navAgent", &Hiddenmotiveghost::navAgent);
    type.field("seccam", &Hiddenmotiveghost::seccam);
    type.field("pointgoal", &Hiddenmotiveghost::pointgoal);
    type.field("chaseDistance", &Hiddenmotiveghost::chaseDistance);
    type.field("Crazyrange", &Hiddenmotiveghost::Crazyrange);
    type.field("fearrange", &Hiddenmotiveghost::fearrange);
    type.operation("LookAtCameraWithFrozenY", &Hiddenmotiveghost::LookAtCameraWithFrozenY);
    type.operation("Chase", &Hiddenmotiveghost::Chase);
    type.operation("StopAI", &Hiddenmotiveghost::StopAI);
    type.operation("Gotopoint", &Hiddenmotiveghost::Gotopoint);
    type.operation("Doorposition", &Hiddenmotiveghost::Doorposition);
}

void Hiddenmotiveghost::start() {
    pointgoal = false;
    ChaseMechanism::findReferences(*this, mainCamera, navAgent, seccam);
}

void Hiddenmotiveghost::update() {
    LookAtCameraWithFrozenY();
    const float distance = ChaseMechanism::distanceToCamera(*this, mainCamera);
    if (pointgoal) {
        Doorposition();
        // Near the player the armed ghost keeps whatever stopped flag it had.
        if (distance > chaseDistance) {
            Chase();
            ChaseMechanism::killTest(*this, mainCamera, Crazyrange);
        }
    } else {
        StopAI();
    }
    ChaseMechanism::followCamera(navAgent, mainCamera);
    ChaseMechanism::shakeView(seccam, distance, fearrange);
}

void Hiddenmotiveghost::Gotopoint() {
    pointgoal = true;
}

void Hiddenmotiveghost::Doorposition() {
    if (Goalpoint && navAgent) navAgent->setDestination(Goalpoint->transform().position());
}
void Hiddenmotiveghost::LookAtCameraWithFrozenY() {
    ChaseMechanism::lookAtCameraWithFrozenY(*this, mainCamera);
}

void Hiddenmotiveghost::Chase() {
    ChaseMechanism::chase(navAgent);
}

void Hiddenmotiveghost::StopAI() {
    ChaseMechanism::stopAI(navAgent);
}

}  // namespace game
