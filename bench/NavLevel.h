#pragma once
// The navigation benchmarks' level and agent driver: a 50 x 50 m floor whose rows of walls
// bend the paths, and a goal that circles the level's middle and moves every frame, as a
// hunted player does.

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace bench {

/// The walkable level: a floor with rows of walls that leave gaps, so paths bend.
inline engine::GameObject& addBendingLevel(engine::World& w) {
    engine::GameObject& level = w.createObject("Level");
    level.addComponent<engine::NavMeshSurface>();
    auto add = [&](engine::Vec3 position, engine::Vec3 size) {
        engine::GameObject& o = w.createObject("part", &level);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().size = size;
    };
    add({0, -0.5f, 0}, {50, 1, 50});
    for (int row = -2; row <= 2; ++row)
        for (int col = -2; col <= 1; ++col)
            add({static_cast<float>(col) * 10.f + 5.f + static_cast<float>(row), 1.5f,
                 static_cast<float>(row) * 8.f},
                {7.f, 3.f, 0.4f});
    return level;
}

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

/// `count` hunting ghosts in rows at the level's near end, their goals `spread` radians apart.
inline void addHunters(engine::World& w, int count, float spread) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& ghost = w.createObject("ghost");
        ghost.transform().setPosition(
            {-20.f + static_cast<float>(i % 10) * 4.f, 0.f, -22.f + static_cast<float>(i / 10)});
        ghost.addComponent<engine::NavMeshAgent>().speed = 3.f;
        auto& hunter = ghost.addComponent<Hunter>();
        hunter.index = i;
        hunter.spread = spread;
    }
}

}  // namespace bench
