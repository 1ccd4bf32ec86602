#include "engine/nav/AgentAvoidance.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <array>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

namespace engine {

namespace {
// Agents farther apart in height than this are on different floors.
constexpr float kSameFloor = 2.f;
// Detour tries no velocity faster than the top speed plus this.
constexpr float kSampleSpeedSlack = 0.001f;
// Walls are left out only when the agent stands at least this far off their line: well beyond
// Detour's 0.01 m "touching" case, and far enough that its float rounding stays small (below).
constexpr double kOffLine = 0.05;
}  // namespace

AgentAvoidance::AgentAvoidance()
    : query_(std::make_unique<dtObstacleAvoidanceQuery>()),
      params_(std::make_unique<dtObstacleAvoidanceParams>()) {
    query_->init(kMaxNeighbours, 16);
    // Detour's "medium" quality of its crowd sample: adaptive sampling, 5 directions, 2 rings,
    // depth 2 (22 velocities tried instead of the 45 of "good", for the same steering here).
    *params_ = {};
    params_->velBias = 0.4f;
    params_->weightDesVel = 2.f;
    params_->weightCurVel = 0.75f;
    params_->weightSide = 0.75f;
    params_->weightToi = 2.5f;
    params_->horizTime = kHorizon;
    params_->gridSize = 33;
    params_->adaptiveDivs = 5;
    params_->adaptiveRings = 2;
    params_->adaptiveDepth = 2;
}

AgentAvoidance::~AgentAvoidance() = default;

std::optional<Vec3> AgentAvoidance::steer(NavMeshAgent& agent, const Vec3& desired,
                                          std::span<NavMeshAgent* const> others, const NavMesh& mesh) {
    const float speed = glm::length(desired);
    if (speed <= 0.f) return std::nullopt;
    const float range = agent.radius * 2.f + speed * kHorizon;
    query_->reset();
    if (addNeighbours(agent, range, others) == 0) return std::nullopt;
    addWalls(agent, range, speed, mesh);
    float chosen[3];
    const Vec3 current = agent.velocity_;
    query_->sampleVelocityAdaptive(&agent.position_.x, agent.radius, speed, &current.x, &desired.x, chosen,
                                   params_.get());
    return Vec3(chosen[0], 0.f, chosen[2]);
}

void AgentAvoidance::track(std::span<NavMeshAgent* const> walking) {
    tracked_ = walking;
    for (std::vector<float>* v : {&x_, &z_, &radius_, &distance_}) v->resize(walking.size());
    close_.resize(walking.size());
    for (size_t i = 0; i < walking.size(); ++i) moved(i);
}

// A caller that did not track these agents first gets them tracked now.
void AgentAvoidance::trackIfNew(std::span<NavMeshAgent* const> walking) {
    if (walking.data() != tracked_.data() || walking.size() != tracked_.size()) track(walking);
}

void AgentAvoidance::moved(size_t index) {
    const NavMeshAgent& a = *tracked_[index];
    x_[index] = a.position_.x;
    z_[index] = a.position_.z;
    radius_[index] = a.radius;
}

// Every tracked agent's flat distance from this one, less its radius: the figure its choice as a
// neighbour goes by. Plain arrays and no branches, so that the compiler measures several agents
// at once (and the same figure as one at a time: the operations are IEEE's, rounded alike).
void AgentAvoidance::measure(const NavMeshAgent& agent) {
    const Vec3 at(agent.position_.x, 0.f, agent.position_.z);
    const float *xs = x_.data(), *zs = z_.data(), *radii = radius_.data();
    float* distances = distance_.data();
    for (size_t i = 0; i < x_.size(); ++i)
        distances[i] = flatDistance(Vec3(xs[i], 0.f, zs[i]), at) - radii[i];
}

// The nearest kMaxNeighbours agents within range, as Detour's crowd picks them: in a crowd, the
// first ones in the list may all stand farther off than the one in the way.
int AgentAvoidance::addNeighbours(const NavMeshAgent& agent, float range,
                                  std::span<NavMeshAgent* const> others) {
    struct Near {
        float distance;
        NavMeshAgent* agent;
    };
    std::array<Near, kMaxNeighbours> nearest;
    int count = 0;
    trackIfNew(others);
    measure(agent);
    for (size_t i = 0; i < others.size(); ++i) {
        const float distance = distance_[i];
        if (distance > range || (count == kMaxNeighbours && distance >= nearest[count - 1].distance))
            continue;
        NavMeshAgent* other = others[i];
        if (other == &agent || !other->onMesh_) continue;
        if (std::abs(other->position_.y - agent.position_.y) > kSameFloor) continue;
        // Insert in order of distance; the farthest drops off a full list.
        int at = count < kMaxNeighbours ? count++ : count - 1;
        for (; at > 0 && nearest[static_cast<size_t>(at - 1)].distance > distance; --at)
            nearest[static_cast<size_t>(at)] = nearest[static_cast<size_t>(at - 1)];
        nearest[static_cast<size_t>(at)] = {distance, other};
    }
    for (int i = 0; i < count; ++i) {
        const NavMeshAgent& other = *nearest[static_cast<size_t>(i)].agent;
        query_->addCircle(&other.position_.x, other.radius, &other.velocity_.x, &other.velocity_.x);
    }
    return count;
}

void AgentAvoidance::addWalls(NavMeshAgent& agent, float range, float speed, const NavMesh& mesh) {
    dtLocalBoundary& walls = *agent.boundary_;
    // The walls are looked up again only once the agent has moved a quarter of the range away
    // from where they were found, or the mesh under them changed (as Detour's crowd does).
    const float* found = walls.getCenter();
    const float moved = flatDistance(Vec3(found[0], 0.f, found[2]), agent.position_);
    const std::uint64_t changes = agent.navigation_->meshChanges();
    const bool gone =
        agent.wallsCheckedAt_ != changes && !walls.isValid(mesh.detourQuery(), &mesh.detourFilter());
    agent.wallsCheckedAt_ = changes;
    if (moved > range * 0.25f || gone)
        walls.update(agent.corridor_->getFirstPoly(), &agent.position_.x, range, mesh.detourQuery(),
                     &mesh.detourFilter());
    const Vec3 at = agent.position_;  // a copy the calls below cannot touch: read once
    for (int i = 0; i < walls.getSegmentCount(); ++i) {
        const float* s = walls.getSegment(i);
        if (!wallOutOfReach(at, s, s + 3, speed, kHorizon)) query_->addSegment(s, s + 3);
    }
}

void AgentAvoidance::separate(std::span<NavMeshAgent* const> walking, const NavMesh& mesh) {
    trackIfNew(walking);
    for (size_t i = 0; i < walking.size(); ++i) {
        if (!walking[i]->onMesh_) continue;
        if (markClose(i) == 0) continue;
        for (size_t j = i + 1; j < walking.size(); ++j) {
            if (!close_[j]) continue;
            if (!pushApart(*walking[i], *walking[j], mesh)) continue;
            // Both moved: the rest of the row is measured again from where they stand now.
            moved(i);
            moved(j);
            markClose(i);
        }
    }
}

// Which agents after the index-th stand closer to it than their two radii across both x and
// z (1), a test a pair must pass to be pushed apart: branch-free, several agents at a time.
std::uint32_t AgentAvoidance::markClose(size_t index) {
    const float x = x_[index], z = z_[index], radius = radius_[index];
    const float *xs = x_.data(), *zs = z_.data(), *radii = radius_.data();
    std::uint32_t* close = close_.data();
    std::uint32_t count = 0;
    for (size_t k = index + 1; k < x_.size(); ++k) {
        const float reach = radius + radii[k];
        close[k] = !(std::abs(xs[k] - x) >= reach) & !(std::abs(zs[k] - z) >= reach);
        count += close[k];
    }
    return count;
}

// Pushes a pair apart when they overlap; true when it did.
bool AgentAvoidance::pushApart(NavMeshAgent& a, NavMeshAgent& b, const NavMesh& mesh) {
    if (!b.onMesh_) return false;
    Vec3 apart = b.position_ - a.position_;
    const float reach = a.radius + b.radius;
    if (std::abs(apart.x) >= reach || std::abs(apart.z) >= reach || std::abs(apart.y) > kSameFloor)
        return false;
    apart.y = 0.f;
    const float distance = glm::length(apart), overlap = reach - distance;
    const float shareA = a.isStopped ? 0.f : 1.f, shareB = b.isStopped ? 0.f : 1.f;
    if (overlap <= 0.f || shareA + shareB == 0.f) return false;
    // Two agents on the same spot part along x.
    const Vec3 direction = distance > 1e-4f ? apart / distance : Vec3(1.f, 0.f, 0.f);
    a.nudge(mesh, -direction * (overlap * shareA / (shareA + shareB)));
    b.nudge(mesh, direction * (overlap * shareB / (shareA + shareB)));
    return true;
}

// Detour's sampling lets a wall lower a velocity's time to impact (which starts at the horizon)
// only with twice the time its ray takes to reach the wall, and tries no velocity faster than
// speed + kSampleSpeedSlack: a wall that counts lies within (speed + slack) * horizon / 2 of the
// agent. A wall adds nothing else to the sampling (no side penalty, unlike agents), so one
// farther off never changes the velocity chosen. Detour meets the wall in floats: once the agent
// stands kOffLine off the wall's line, a hit inside the horizon needs a ray far from parallel to
// the wall, and the point Detour finds is then within about 3e-6 * speed * distance of the true
// one; the slack here is many times that.
bool AgentAvoidance::wallOutOfReach(const Vec3& position, const float* start, const float* end, float speed,
                                    float horizon) {
    const double vx = static_cast<double>(end[0]) - start[0], vz = static_cast<double>(end[2]) - start[2];
    const double wx = static_cast<double>(position.x) - start[0],
                 wz = static_cast<double>(position.z) - start[2];
    const double lengthSq = vx * vx + vz * vz, fromStartSq = wx * wx + wz * wz;
    const double along = vx * wx + vz * wz, across = vx * wz - vz * wx;
    const double fastest = static_cast<double>(speed + kSampleSpeedSlack);
    // 1 + |w| + |v| <= 2 + (|w|^2 + |v|^2) / 2, a bound from the squares at hand.
    const double slack = 1e-3 + 1e-5 * (1. + fastest) * (2. + (fromStartSq + lengthSq) * 0.5);
    const double reach = fastest * static_cast<double>(horizon) * 0.5 + slack;
    // Squared distances to the wall's line and to the wall, scaled by its squared length; a
    // wall of no length is its start point. Comparisons are written so that NaN keeps the wall.
    const bool offLine =
        lengthSq > 0. ? across * across > kOffLine * kOffLine * lengthSq : fromStartSq > kOffLine * kOffLine;
    if (!offLine) return false;
    if (along <= 0.) return fromStartSq > reach * reach;
    if (along >= lengthSq) return (wx - vx) * (wx - vx) + (wz - vz) * (wz - vz) > reach * reach;
    return across * across > reach * reach * lengthSq;
}

}  // namespace engine
