#pragma once
// An agent that walks its object along paths on the navigation mesh.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class dtPathCorridor;
class dtLocalBoundary;

namespace engine {

class AgentAvoidance;
class NavMesh;
class NavMeshQuery;
class Navigation;

/// How far the agent's path leads.
enum class NavMeshPathStatus {
    Complete,  ///< to the destination (also before any destination)
    Partial,   ///< to the reachable point nearest to the destination
    Invalid,   ///< nowhere: no path was found
};

/// Walks its object to a destination on the navigation mesh, in the AfterUpdate phase of each
/// frame. A path asked for with setDestination is planned in that phase of the same frame; until
/// then pathPending() is true and remainingDistance() answers for the previous path (0 before
/// any), as common engines do. A failed plan leaves no path: pathStatus() reads Invalid and
/// remainingDistance() infinity, so that nothing reads it as arrived.
///
/// The path is kept as a corridor of polygons. A destination that moves a little (a target
/// followed every frame) slides the corridor's end along the mesh; a full plan happens only
/// once it has moved beyond kReplanDistance from the last planned point (or, while the slide
/// reaches it, beyond kReplanShare of the way still to go), after kReplanInterval seconds, or
/// when the corridor was cut (an obstacle, a rebuilt mesh).
class NavMeshAgent : public Component {
    NW_COMPONENT(NavMeshAgent)
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Top speed in metres per second.
    float speed = 3.5f;
    /// Turning speed in degrees per second (the object turns to face where it walks).
    float angularSpeed = 120.f;
    /// Gain and loss of speed per second.
    float acceleration = 8.f;
    /// The agent stops once it is this close to the destination (along the path).
    float stoppingDistance = 0.f;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0.f;
    /// Radius other agents keep clear of.
    float radius = 0.5f;
    /// A stopped agent stands still but keeps its destination and path.
    bool isStopped = false;
    /// When false the agent moves its object but leaves its rotation alone.
    bool updateRotation = true;

    /// A moving destination slides the path's end until it is this far from the planned point.
    static constexpr float kReplanDistance = 0.5f;
    /// ...or, when sliding gets all the way there, this share of the way still to go.
    static constexpr float kReplanShare = 0.25f;
    /// ...but only until this many seconds have passed since the last full plan.
    static constexpr float kReplanInterval = 0.5f;

    /// Asks for a path to a point; false when the scene has no navigation mesh.
    bool setDestination(const Vec3& target);
    /// The point asked for last.
    Vec3 destination() const { return destination_; }
    /// Distance along the current path to its end (0 before any path, infinity without one).
    float remainingDistance() const { return remainingDistance_; }
    /// True between setDestination and the planning of its path.
    bool pathPending() const { return pending_; }
    /// How far the current path leads.
    NavMeshPathStatus pathStatus() const { return status_; }
    /// True while the agent has a path (also once arrived, until a new destination).
    bool hasPath() const { return !corners_.empty(); }
    /// The path still ahead: where the agent stands, then the corners it walks to.
    std::span<const Vec3> corners() const { return corners_; }
    /// Velocity of the last frame's walk.
    Vec3 velocity() const { return velocity_; }
    /// True once the agent stands on the mesh.
    bool isOnNavMesh() const { return onMesh_; }
    /// Full path plans made so far (a moving destination mostly slides the corridor instead).
    int plansMade() const { return plans_; }
    /// Drops the path; the agent stands still.
    void resetPath();
    /// Moves the agent (and its object) to the mesh point nearest to a position.
    bool warp(const Vec3& position);

    void awake() override;
    void onDestroy() override;

  private:
    friend class Navigation;
    friend class AgentAvoidance;
    /// One frame of walking on the mesh; the others are the agents it keeps clear of. The way's
    /// upkeep, then the walk.
    void advance(const NavMesh& mesh, float dt, AgentAvoidance& avoidance,
                 std::span<NavMeshAgent* const> others);
    /// The first step of advance: puts the agent back on the mesh when its object was moved or the
    /// mesh changed, plans or slides a pending path and looks its corners up again. Reads this
    /// agent, its object's transform and the mesh (through the query given) and writes this agent
    /// alone. False while the agent is off the mesh (it then does not walk).
    bool keepWayUpToDate(const NavMeshQuery& query, float dt);
    /// The second step of advance: steers clear of the others, walks and places the object.
    void walk(const NavMesh& mesh, float dt, AgentAvoidance& avoidance,
              std::span<NavMeshAgent* const> others);
    /// True when keepWayUpToDate() would leave where the agent stands (and whether it is on the
    /// mesh) as they are: it stands on the mesh where it last placed its object, and its corridor
    /// was checked since the mesh last changed.
    bool upkeepKeepsItsPlace() const;
    /// True when another agent's walk can move this agent's object: an agent on the same object,
    /// or on one above it.
    bool ridesWithAnotherAgent() const;
    /// Asks for a full plan in the next advance, when the agent has a destination (the mesh changed).
    void replanSoon();
    /// Moves the agent by a displacement along the mesh surface (pushed apart from another).
    void nudge(const NavMesh& mesh, const Vec3& offset);
    bool followObject(const NavMeshQuery& query);
    bool keepCorridorValid(const NavMeshQuery& query);
    void updatePath(const NavMeshQuery& query);
    void plan(const NavMeshQuery& query);
    void refreshCorners(const NavMeshQuery& query);
    void followCorners();
    float wantedSpeed(float dt);
    void walkCorners(const NavMesh& mesh, float budget);
    void walkVelocity(const NavMesh& mesh, const Vec3& velocity, float dt);
    void moveTo(const NavMesh& mesh, const Vec3& point);
    void arrive(float stopAt, float toStop);
    void stand();
    void turnToward(const Vec3& direction, float dt);
    float pathLength() const;
    void placeObject();
    bool movedByHand(const Vec3& object) const;

    Navigation* navigation_ = nullptr;
    std::unique_ptr<dtPathCorridor> corridor_;
    std::unique_ptr<dtLocalBoundary> boundary_;  ///< walls near the agent, for avoidance
    std::vector<Vec3> corners_;  ///< the path still ahead; corners_[0] is where the agent stands
    Vec3 destination_{0.f};
    Vec3 plannedTarget_{0.f};  ///< the destination of the last full plan
    Vec3 position_{0.f};       ///< the agent's point on the mesh
    Vec3 placedObject_{0.f};   ///< the object position last written, to notice moves by hand
    Vec3 velocity_{0.f};
    float currentSpeed_ = 0.f;
    float remainingDistance_ = 0.f;
    float sincePlan_ = 0.f;
    float beyondCorners_ = 0.f;  ///< straight length from the last corner kept to the path's end
    int plans_ = 0;
    NavMeshPathStatus status_ = NavMeshPathStatus::Complete;
    bool pending_ = false;
    bool onMesh_ = false;
    bool hasDestination_ = false;
    bool cornersStale_ = false;            ///< the agent moved since the corners were looked up
    std::uint64_t corridorCheckedAt_ = 0;  ///< the mesh's change count when the corridor was checked
    std::uint64_t wallsCheckedAt_ = 0;     ///< ...and when the walls near it were
};

}  // namespace engine
