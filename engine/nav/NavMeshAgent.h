#pragma once
// An agent that walks its object along paths on the navigation mesh.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMesh;
class Navigation;

/// Walks its object to a destination on the navigation mesh, in the AfterUpdate phase of each
/// frame. A path asked for with setDestination is planned in that phase of the same frame; until
/// then pathPending() is true and remainingDistance() answers for the previous path (0 before
/// any), as common engines do.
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
    /// A stopped agent stands still but keeps its destination and path.
    bool isStopped = false;

    /// Asks for a path to a point; false when the scene has no navigation mesh.
    bool setDestination(const Vec3& target);
    /// The point asked for last.
    Vec3 destination() const { return destination_; }
    /// Distance along the current path to its end (0 without a path).
    float remainingDistance() const { return remainingDistance_; }
    /// True between setDestination and the planning of its path.
    bool pathPending() const { return pending_; }
    /// True while the agent has a path (also once arrived, until a new destination).
    bool hasPath() const { return !corners_.empty(); }
    /// Velocity of the last frame's walk.
    Vec3 velocity() const { return velocity_; }
    /// True once the agent stands on the mesh.
    bool isOnNavMesh() const { return onMesh_; }
    /// Drops the path; the agent stands still.
    void resetPath();
    /// Moves the agent (and its object) to the mesh point nearest to a position.
    bool warp(const Vec3& position);

    void awake() override;
    void onDestroy() override;

  private:
    friend class Navigation;
    /// One frame of walking on the mesh.
    void advance(const NavMesh& mesh, float dt);
    bool followObject(const NavMesh& mesh);
    void plan(const NavMesh& mesh);
    void walk(float dt);
    void turnToward(const Vec3& direction, float dt);
    float pathLength() const;
    void placeObject();

    Navigation* navigation_ = nullptr;
    std::vector<Vec3> corners_;  ///< the path still ahead; corners_[0] is where the agent stands
    Vec3 destination_{0.f};
    Vec3 position_{0.f};      ///< the agent's point on the mesh
    Vec3 placedObject_{0.f};  ///< the object position last written, to notice moves by hand
    Vec3 velocity_{0.f};
    float currentSpeed_ = 0.f;
    float remainingDistance_ = 0.f;
    bool pending_ = false;
    bool onMesh_ = false;
    bool hasDestination_ = false;
};

}  // namespace engine
