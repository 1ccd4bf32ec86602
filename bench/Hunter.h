#pragma once
// An agent driver for the navigation benchmarks: a goal that circles the level's middle and moves
// every frame, as a hunted player does.

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace bench {

/// The goal of agent i in frame f: a point on an 18 m circle, the agents `spread` radians apart.
inline engine::Vec3 goalOf(int agent, long frame, float spread) {
    const float a = static_cast<float>(frame) * 0.01f + static_cast<float>(agent) * spread;
    return {std::cos(a) * 18.f, 0.f, std::sin(a) * 18.f};
}

/// Sets its agent's destination to its moving goal every frame, as hunting ghosts do.
class Hunter : public engine::Component {
  public:
    int index = 0;
    float spread = 0.628f;
    void update() override {
        gameObject().getComponent<engine::NavMeshAgent>()->setDestination(
            goalOf(index, static_cast<long>(world().time().frameCount), spread));
    }
};

}  // namespace bench
