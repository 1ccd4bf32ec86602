// The walls the avoidance leaves out of Detour's velocity sampling: over many random layouts,
// the velocity chosen without them is the one chosen with every wall, to the bit.

#include <gtest/gtest.h>

#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/nav/AgentAvoidance.h"

using engine::AgentAvoidance;
using engine::Vec3;

namespace {

struct Wall {
    Vec3 start, end;
};

// One agent's sampling problem: where it stands, how it moves and what is around it.
struct Layout {
    Vec3 position{0.f};
    float radius = 0.5f;
    float speed = 1.f;
    Vec3 current{0.f}, desired{0.f};
    std::vector<Vec3> neighbours, neighbourVelocities;
    std::vector<float> neighbourRadii;
    std::vector<Wall> walls;
    dtObstacleAvoidanceParams params{};
};

class RandomLayouts {
  public:
    explicit RandomLayouts(unsigned seed) : random_(seed) {}

    Layout next() {
        Layout l;
        l.position = {uniform(-30.f, 30.f), uniform(-1.f, 1.f), uniform(-30.f, 30.f)};
        l.radius = uniform(0.1f, 1.f);
        l.speed = chance(0.1f) ? uniform(0.0005f, 0.05f) : uniform(0.2f, 7.f);
        l.desired = direction() * l.speed;
        // Often straight along an axis, as in the level's corridors, so that rays run along walls.
        if (chance(0.3f)) l.desired = (chance(0.5f) ? Vec3(1.f, 0.f, 0.f) : Vec3(0.f, 0.f, -1.f)) * l.speed;
        l.current = chance(0.2f) ? l.desired : direction() * uniform(0.f, l.speed);
        l.params = chance(0.5f) ? gameParams() : randomParams();
        const float reach = (l.speed + 0.001f) * l.params.horizTime * 0.5f;
        const int neighbours = static_cast<int>(uniform(0.f, 6.99f));
        for (int i = 0; i < neighbours; ++i) {
            l.neighbours.push_back(l.position + direction() * uniform(0.2f, 2.f * reach + 3.f));
            l.neighbourVelocities.push_back(direction() * uniform(0.f, 4.f));
            l.neighbourRadii.push_back(uniform(0.1f, 1.f));
        }
        const int walls = static_cast<int>(uniform(0.f, 16.99f));
        for (int i = 0; i < walls; ++i) l.walls.push_back(wallAround(l.position, reach, l.desired));
        return l;
    }

  private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    bool chance(float p) { return uniform(0.f, 1.f) < p; }
    Vec3 direction() {
        const float a = uniform(0.f, 6.2831853f);
        return {std::cos(a), 0.f, std::sin(a)};
    }

    static dtObstacleAvoidanceParams gameParams() {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.4f;
        p.weightDesVel = 2.f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = AgentAvoidance::kHorizon;
        p.gridSize = 33;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        return p;
    }
    dtObstacleAvoidanceParams randomParams() {
        dtObstacleAvoidanceParams p{};
        p.velBias = uniform(0.f, 1.f);
        p.weightDesVel = uniform(0.f, 4.f);
        p.weightCurVel = uniform(0.f, 2.f);
        p.weightSide = uniform(0.f, 2.f);
        p.weightToi = uniform(0.1f, 5.f);
        p.horizTime = uniform(0.3f, 4.f);
        p.gridSize = 33;
        // Odd only: with an even count, Detour's pattern leaves one sample unset (stack garbage).
        p.adaptiveDivs = static_cast<unsigned char>(2 * static_cast<int>(uniform(0.f, 6.99f)) + 1);
        p.adaptiveRings = static_cast<unsigned char>(uniform(1.f, 4.99f));
        p.adaptiveDepth = static_cast<unsigned char>(uniform(1.f, 5.99f));
        return p;
    }

    // Walls of every kind around the reach: crossing it, just beyond it, far off, touching the
    // agent, parallel to where it walks, and in line with it (the agent on the wall's extension).
    Wall wallAround(const Vec3& at, float reach, const Vec3& desired) {
        const float near = reach * uniform(0.9f, 1.15f) + uniform(0.f, 0.02f);
        const float kind = uniform(0.f, 1.f);
        const Vec3 across = direction(), along(-across.z, 0.f, across.x);
        const float length = uniform(0.f, 8.f);
        if (kind < 0.3f) {  // a wall whose nearest part lies about the reach away
            const Vec3 middle = at + across * near + along * uniform(-length, length) * 0.5f;
            return {middle - along * length * 0.5f, middle + along * length * 0.5f};
        }
        if (kind < 0.45f) {  // in line with the agent, its nearer end about the reach away
            const Vec3 start = at + along * near;
            return {start, start + along * length};
        }
        if (kind < 0.6f) {  // along the walking direction, off to one side
            const float speed = std::max(std::sqrt(desired.x * desired.x + desired.z * desired.z), 1e-6f);
            const Vec3 ahead = desired / speed, side(-ahead.z, 0.f, ahead.x);
            const Vec3 start = at + side * near + ahead * uniform(-2.f, 2.f);
            return {start, start + ahead * length};
        }
        if (kind < 0.7f) {  // touching the agent
            const Vec3 middle = at + across * uniform(0.f, 0.02f);
            return {middle - along * length * 0.5f, middle + along * length * 0.5f};
        }
        if (kind < 0.75f) {  // a point
            const Vec3 p = at + across * near;
            return {p, p};
        }
        const Vec3 middle = at + across * uniform(0.f, 3.f * reach + 2.f);  // anywhere about
        return {middle - along * length * 0.5f, middle + along * length * 0.5f};
    }

    std::mt19937 random_;
};

// The velocity Detour picks for the layout, with the walls `keep` accepts.
template <class Keep>
Vec3 sample(dtObstacleAvoidanceQuery& query, const Layout& l, Keep keep) {
    query.reset();
    for (size_t i = 0; i < l.neighbours.size(); ++i)
        query.addCircle(&l.neighbours[i].x, l.neighbourRadii[i], &l.neighbourVelocities[i].x,
                        &l.neighbourVelocities[i].x);
    for (const Wall& w : l.walls)
        if (keep(w)) query.addSegment(&w.start.x, &w.end.x);
    Vec3 chosen(0.f);
    query.sampleVelocityAdaptive(&l.position.x, l.radius, l.speed, &l.current.x, &l.desired.x, &chosen.x,
                                 &l.params);
    return chosen;
}

bool sameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(AgentAvoidanceWalls, LeavingOutTheWallsOutOfReachNeverChangesTheVelocityChosen) {
    dtObstacleAvoidanceQuery query;
    query.init(AgentAvoidance::kMaxNeighbours, 16);
    RandomLayouts layouts(19);
    int culled = 0, changedByCulling = 0, layoutsWithCulls = 0, changedByEagerCulling = 0;
    for (int i = 0; i < 40000; ++i) {
        const Layout l = layouts.next();
        auto outOfReach = [&l](const Wall& w) {
            return AgentAvoidance::wallOutOfReach(l.position, &w.start.x, &w.end.x, l.speed,
                                                  l.params.horizTime);
        };
        const Vec3 all = sample(query, l, [](const Wall&) { return true; });
        const Vec3 fewer = sample(query, l, [&](const Wall& w) { return !outOfReach(w); });
        if (!sameBits(all, fewer)) ++changedByCulling;
        int left = 0;
        for (const Wall& w : l.walls) left += outOfReach(w) ? 1 : 0;
        culled += left;
        layoutsWithCulls += left > 0 ? 1 : 0;
        // A cull 20 % too eager: the same layouts must show that it does change velocities.
        const float eager = (l.speed + 0.001f) * l.params.horizTime * 0.5f * 0.8f;
        const Vec3 eagerly = sample(query, l, [&](const Wall& w) {
            const Vec3 v = w.end - w.start, p = l.position - w.start;
            const float lengthSq = v.x * v.x + v.z * v.z;
            const float t = lengthSq > 0.f ? std::clamp((v.x * p.x + v.z * p.z) / lengthSq, 0.f, 1.f) : 0.f;
            const Vec3 gap = p - v * t;
            return std::sqrt(gap.x * gap.x + gap.z * gap.z) <= eager;
        });
        if (!sameBits(all, eagerly)) ++changedByEagerCulling;
    }
    EXPECT_EQ(changedByCulling, 0);
    EXPECT_GT(layoutsWithCulls, 10000) << "the layouts must leave walls out often to show anything";
    EXPECT_GT(culled, 50000);
    EXPECT_GT(changedByEagerCulling, 100) << "the layouts must be able to catch a wrong reach";
}

TEST(AgentAvoidanceWalls, WallsNearTheAgentOrOnItsLineOrWithNaNAreKept) {
    const float start[3] = {-5.f, 0.f, 10.f}, end[3] = {5.f, 0.f, 10.f};
    // Speed 2 over 1.5 s: the reach is 1.50075 m.
    EXPECT_TRUE(AgentAvoidance::wallOutOfReach(Vec3(0.f, 0.f, 8.4f), start, end, 2.f, 1.5f));
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(0.f, 0.f, 8.6f), start, end, 2.f, 1.5f));
    // Far beyond the wall's end, but on its line: kept (Detour's rounding is unbounded there).
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(20.f, 0.f, 10.f), start, end, 2.f, 1.5f));
    EXPECT_TRUE(AgentAvoidance::wallOutOfReach(Vec3(20.f, 0.f, 11.f), start, end, 2.f, 1.5f));
    // A slow agent's reach is below Detour's touching distance; a wall that near stays.
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(0.f, 0.f, 9.995f), start, end, 0.001f, 1.5f));
    const float nan = std::nanf("");
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(nan, 0.f, 0.f), start, end, 2.f, 1.5f));
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(0.f), start, end, nan, 1.5f));
    EXPECT_FALSE(AgentAvoidance::wallOutOfReach(Vec3(0.f), start, end, INFINITY, 1.5f));
}

}  // namespace
