#pragma once
// Steering that keeps agents clear of one another (Detour's obstacle avoidance).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class dtObstacleAvoidanceQuery;
struct dtObstacleAvoidanceParams;

namespace engine {

class NavMesh;
class NavMeshAgent;

/// Picks, for an agent with other agents near, the velocity closest to the one it wants that
/// neither runs into them nor into the walls close by. Allocates only when constructed and when
/// more agents walk than ever before.
class AgentAvoidance {
  public:
    AgentAvoidance();
    ~AgentAvoidance();
    AgentAvoidance(const AgentAvoidance&) = delete;
    AgentAvoidance& operator=(const AgentAvoidance&) = delete;

    /// Notes where the agents walking this frame stand, before the first of them steers.
    void track(std::span<NavMeshAgent* const> walking);
    /// Notes where the index-th tracked agent stands now, after its walk: the others steer
    /// around it there.
    void moved(size_t index);

    /// The velocity to walk with, or nothing when no other agent is near enough to matter; the
    /// others are the agents walking this frame (tracked here first when they were not).
    std::optional<Vec3> steer(NavMeshAgent& agent, const Vec3& desired, std::span<NavMeshAgent* const> others,
                              const NavMesh& mesh);

    /// Pushes the tracked agents that stand closer than their two radii apart along the mesh, each
    /// by its share; a stopped agent holds its ground and the other takes the whole push.
    void separate(std::span<NavMeshAgent* const> walking, const NavMesh& mesh);

    /// Seconds ahead that the agents look for collisions.
    static constexpr float kHorizon = 1.5f;
    /// Most neighbours taken into account.
    static constexpr int kMaxNeighbours = 6;

    /// True when the wall from `start` to `end` lies too far from `position` for any velocity
    /// that Detour's sampling tries at a top speed of `speed` to meet it within `horizon`
    /// seconds: leaving it out changes no velocity chosen.
    static bool wallOutOfReach(const Vec3& position, const float* start, const float* end, float speed,
                               float horizon);

  private:
    int addNeighbours(const NavMeshAgent& agent, float range, std::span<NavMeshAgent* const> others);
    void addWalls(NavMeshAgent& agent, float range, float speed, const NavMesh& mesh);

    void trackIfNew(std::span<NavMeshAgent* const> walking);
    void measure(const NavMeshAgent& agent);
    std::uint32_t markClose(size_t index);
    bool pushApart(NavMeshAgent& a, NavMeshAgent& b, const NavMesh& mesh);

    std::unique_ptr<dtObstacleAvoidanceQuery> query_;
    std::unique_ptr<dtObstacleAvoidanceParams> params_;
    // Where the tracked agents stand, one array per coordinate so that their distances are
    // measured several at a time; their distances from the agent steering; and which of them
    // may overlap the one being separated.
    std::span<NavMeshAgent* const> tracked_;
    std::vector<float> x_, z_, radius_, distance_;
    std::vector<std::uint32_t> close_;
};

}  // namespace engine
