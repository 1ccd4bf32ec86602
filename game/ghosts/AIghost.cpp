/*
 * Switches a nav agent between walking a circuit and pursuing one object. Each update runs one of
 * the two modes; a mode sets its own speed and destination, then decides whether the other takes
 * over from the next update. Without an agent both return early and the mode stays as it is.
 */
#include "game/ghosts/AIghost.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

NW_REGISTER(AIghost) {
    type.field("player", &AIghost::player);
    type.field("chaseSpeed", &AIghost::chaseSpeed);
    type.field("patrolSpeed", &AIghost::patrolSpeed);
    type.field("chaseDistance", &AIghost::chaseDistance);
    type.field("patrolDistance", &AIghost::patrolDistance);
    type.field("patrolPoints", &AIghost::patrolPoints);
    type.field("chasing", &AIghost::chasing);
    type.field("currentPatrolPoint", &AIghost::currentPatrolPoint);
    type.field("navMeshAgent", &AIghost::navMeshAgent);
}

void AIghost::start() {
    navMeshAgent = gameObject().getComponent<engine::NavMeshAgent>();
    currentPatrolPoint = 0;
    chasing = false;
}

void AIghost::update() {
    if (chasing)
        ChasePlayer();
    else
        Patrol();
}

void AIghost::ChasePlayer() {
    if (!navMeshAgent) return;
    navMeshAgent->speed = chaseSpeed;
    if (player) navMeshAgent->setDestination(player->transform().position());
    // Only a strictly greater distance ends the pursuit, while `Patrol` starts it at an equal one,
    // so at exactly 10 with the default radius the ghost keeps chasing.
    if (distanceToPlayer() > chaseDistance) chasing = false;
}

void AIghost::Patrol() {
    if (!navMeshAgent) return;
    navMeshAgent->speed = patrolSpeed;
    const int count = static_cast<int>(patrolPoints.size());
    // A path that could not be found reads as infinitely far, so the circuit waits for it.
    if (count > 0 && navMeshAgent->remainingDistance() <= navMeshAgent->stoppingDistance) {
        // The index advances before use, so from 0 the first target is point 1. With 4 points,
        // index 3 gives (4 % 4 + 4) % 4 = 0; the added count also brings a negative index into
        // range, -3 giving (-2 + 4) % 4 = 2.
        currentPatrolPoint = ((currentPatrolPoint + 1) % count + count) % count;
        if (const engine::ObjectRef& point = patrolPoints[static_cast<size_t>(currentPatrolPoint)])
            navMeshAgent->setDestination(point->transform().position());
    }
    if (distanceToPlayer() <= chaseDistance) chasing = true;
}

float AIghost::distanceToPlayer() const {
    // Infinity fails the `<=` in `Patrol` and passes the `>` in `ChasePlayer`, so without a player
    // the ghost settles into patrolling.
    if (!player) return std::numeric_limits<float>::infinity();
    return glm::length(player->transform().position() - transform().position());
}

}  // namespace game
