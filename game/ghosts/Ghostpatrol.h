#pragma once
// A ghost that walks its points in an order shuffled once, and a head shown while the player
// is inside the watched zone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

/// Walks `patrolPoints`, shuffled at creation, round and round; shows `boxhead` while
/// `Outsiding` of `InsideTrigger` is false.
class Ghostpatrol : public engine::Component {
    NW_COMPONENT(Ghostpatrol)
  public:
    /// The circuit; shuffled in place at creation.
    std::vector<engine::ObjectRef> patrolPoints;
    /// Shown while the player is inside the watched zone.
    engine::ObjectRef boxhead;
    /// Index of the point being walked to.
    int currentPatrolIndex = 0;
    /// The agent on this object.
    engine::Ref<engine::NavMeshAgent> agent;

    /// Takes the agent, shuffles the circuit and heads for the current point.
    void start() override;
    /// Within 0.5 of the point, heads for the next one; shows or hides the head.
    void update() override;
    /// Forward Fisher-Yates shuffle of the points with the World's random source.
    void ShufflePatrolPoints();
    /// Sets the agent's destination to the current point.
    void SetDestination();

  private:
    bool patrols_ = false;
};

}  // namespace game
