/*
 * Holds a ghost stopped until Gotopoint raises its flag, then sends it to the goal point every
 * frame and, while the player is beyond chaseDistance, also calls Chase and the kill test.
 */
#include "game/ghosts/Hiddenmotiveghost.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

NW_REGISTER(Hiddenmotiveghost) {
    ChaseMechanism::describeShared(type);
    type.field("Goalpoint", &Hiddenmotiveghost::Goalpoint);
    type.field("pointgoal", &Hiddenmotiveghost::pointgoal);
    type.field("chaseDistance", &Hiddenmotiveghost::chaseDistance);
    type.operation("Gotopoint", &Hiddenmotiveghost::Gotopoint);
    type.operation("Doorposition", &Hiddenmotiveghost::Doorposition);
}

void Hiddenmotiveghost::start() {
    // Overrides a value set in the scene, so the ghost starts held even if the field was saved as
    // true.
    pointgoal = false;
    ChaseMechanism::start();
}

void Hiddenmotiveghost::update() {
    LookAtCameraWithFrozenY();
    const float distance = distanceToCamera();
    if (pointgoal) {
        Doorposition();
        // Near the player the armed ghost keeps whatever stopped flag it had.
        if (distance > chaseDistance) {
            // With the default distance of 5, a player 6 away is chased and can be killed, while
            // one 4 away gets neither call.
            Chase();
            killTest();
        }
    } else {
        StopAI();
    }
    followCamera();
    shakeView(distance);
}

void Hiddenmotiveghost::Gotopoint() {
    pointgoal = true;
}

void Hiddenmotiveghost::Doorposition() {
    if (Goalpoint && navAgent) navAgent->setDestination(Goalpoint->transform().position());
}

}  // namespace game
