/*
 * Walks an agent around its patrol points in an order shuffled at start, and shows `boxhead` while
 * `Outsiding` is false. `start` sets the first destination, then `update` advances the index on
 * each arrival. An empty list at start leaves `patrols_` unset, so the walk stays off while
 * `boxhead` is still switched.
 */
#include "game/ghosts/Ghostpatrol.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Visibility.h"
#include "game/ghosts/InsideTrigger.h"

namespace game {

NW_REGISTER(Ghostpatrol) {
    type.field("patrolPoints", &Ghostpatrol::patrolPoints);
    type.field("boxhead", &Ghostpatrol::boxhead);
    type.field("currentPatrolIndex", &Ghostpatrol::currentPatrolIndex);
    type.field("agent", &Ghostpatrol::agent);
    type.operation("ShufflePatrolPoints", &Ghostpatrol::ShufflePatrolPoints);
    type.operation("SetDestination", &Ghostpatrol::SetDestination);
}

void Ghostpatrol::start() {
    agent = gameObject().getComponent<engine::NavMeshAgent>();
    if (patrolPoints.empty()) {
        engine::Log::write("No patrol points assigned to the enemy.");
        return;
    }
    patrols_ = true;
    // Shuffling comes first because `SetDestination` reads the point by its place in the list.
    ShufflePatrolPoints();
    SetDestination();
}

void Ghostpatrol::update() {
    const int count = static_cast<int>(patrolPoints.size());
    // A path still being planned has no remaining distance yet (it reads 0 before the first
    // plan), so the first point would be skipped in the frame it was chosen.
    if (patrols_ && agent && count > 0 && !agent->pathPending() && agent->remainingDistance() < 0.5f) {
        // Wraps at the end: with 3 points, index 2 gives (3 % 3 + 3) % 3 = 0. There is no new
        // shuffle, so the next round repeats the order.
        currentPatrolIndex = ((currentPatrolIndex + 1) % count + count) % count;
        SetDestination();
    }
    Visibility::set(boxhead, !InsideTrigger::Outsiding);
}

void Ghostpatrol::ShufflePatrolPoints() {
    const int count = static_cast<int>(patrolPoints.size());
    for (int i = 0; i < count; ++i) {
        // A Fisher-Yates shuffle: j is never below i, so places already passed stay settled. With
        // 3 points, i = 1 can swap only places 1 and 2.
        const int j = world().random().uniformInt(i, count - 1);
        std::swap(patrolPoints[static_cast<size_t>(i)], patrolPoints[static_cast<size_t>(j)]);
    }
}

void Ghostpatrol::SetDestination() {
    // `start` does not reset the index, so a registered value outside the list can arrive here; it
    // then sets no destination.
    if (!agent || currentPatrolIndex < 0 || currentPatrolIndex >= static_cast<int>(patrolPoints.size()))
        return;
    if (const engine::ObjectRef& point = patrolPoints[static_cast<size_t>(currentPatrolIndex)])
        agent->setDestination(point->transform().position());
}

}  // namespace game
