#pragma once
// Marks the level geometry that navigation is built from.

#include "engine/core/Component.h"

namespace engine {

/// The colliders on this object and below it (enabled, solid, without a rigid body) make the
/// navigation mesh, built when the scene loads. Floors become walkable; walls and other
/// obstacles among them cut it.
class NavMeshSurface : public Component {
    NW_COMPONENT(NavMeshSurface)
  public:
    /// The agents the mesh is built for: how wide and tall they are, how high they step.
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float maxClimb = 0.4f;
    /// Steepest walkable slope in degrees.
    float maxSlope = 45.f;
    /// Horizontal and vertical size of the voxels the mesh is built from (smaller is finer and slower).
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

}  // namespace engine
