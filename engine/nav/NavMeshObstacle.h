#pragma once
// A movable obstacle: a door, a barrier, anything that moves and blocks agents where it stands.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class NavMesh;
class Navigation;

/// The colliders on this object and below it stay out of the baked navigation mesh; instead the
/// box of the first of them is cut out of the mesh where it stands now, grown by the agents'
/// radius. When the object has moved or turned more than a little the cut follows it; while the
/// object is inactive or the component disabled, nothing is cut.
class NavMeshObstacle : public Component {
    NW_COMPONENT(NavMeshObstacle)
  public:
    NavMeshObstacle();
    ~NavMeshObstacle() override;

    /// The cut follows a move longer than this (metres) ...
    static constexpr float kMoveThreshold = 0.1f;
    /// ... or a turn larger than this (degrees).
    static constexpr float kTurnThreshold = 5.f;

    /// True while the obstacle is cut out of the mesh.
    bool carving() const { return handle_ != 0; }

    void awake() override;
    void onDestroy() override;

  private:
    friend class Navigation;
    /// Cuts, moves or withdraws the obstacle by its object's state; true when the mesh changed.
    bool sync(NavMesh& mesh, float agentRadius, float maxClimb);
    /// Forgets the cut (the mesh it was in is gone).
    void forget() { handle_ = 0; }
    const Collider* shape() const;

    Navigation* navigation_ = nullptr;
    unsigned int handle_ = 0;
    Vec3 placedPosition_{0.f};
    Quat placedRotation_ = identityRotation();
};

}  // namespace engine
