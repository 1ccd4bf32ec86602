/*
 * Registers the component with its six agent and voxel settings as named fields; the class holds
 * only this data and builds nothing itself.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(NavMeshSurface) {
    type.field("agentRadius", &NavMeshSurface::agentRadius);
    type.field("agentHeight", &NavMeshSurface::agentHeight);
    type.field("maxClimb", &NavMeshSurface::maxClimb);
    type.field("maxSlope", &NavMeshSurface::maxSlope);
    type.field("cellSize", &NavMeshSurface::cellSize);
    type.field("cellHeight", &NavMeshSurface::cellHeight);
}

}  // namespace engine
