#pragma once
// A ghost that walks a fixed circuit and pursues the player while near.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

/// Patrols `patrolPoints` in order (point 1 first, point 0 last) and pursues `player` within
/// `chaseDistance`; the pursuit ends once the player is farther.
class AIghost : public engine::Component {
    NW_COMPONENT(AIghost)
  public:
    /// The target of the pursuit.
    engine::ObjectRef player;
    /// Agent speeds while pursuing and patrolling.
    float chaseSpeed = 5.f;
    float patrolSpeed = 2.f;
    /// Pursuit radius.
    float chaseDistance = 10.f;
    /// Radius drawn in the editor only.
    float patrolDistance = 20.f;
    /// The circuit, walked in order.
    std::vector<engine::ObjectRef> patrolPoints;
    /// Pursuit mode.
    bool chasing = false;
    /// Index of the point being walked to.
    int currentPatrolPoint = 0;
    /// The agent on this object.
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    /// Takes the agent; starts patrolling from point 0.
    void start() override;
    /// Pursues or patrols.
    void update() override;
    /// Runs after the player; gives up beyond `chaseDistance`.
    void ChasePlayer();
    /// On arrival walks to the next point; notices a player within `chaseDistance`.
    void Patrol();

  private:
    float distanceToPlayer() const;
};

}  // namespace game
