#pragma once
// The voxelised layers of the geometries built lately in this process: a scene loaded again (a
// death reloads it) builds its navigation mesh from them instead of voxelising the same
// triangles again.

#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

/// Layers of a built geometry: one blob per tile layer, as the tile cache takes them.
struct NavLayers {
    struct Layer {
        std::vector<unsigned char> data;
    };
    std::vector<Layer> layers;
};

/// A small process-wide store of NavLayers by the exact triangles and settings they came from.
class NavLayerCache {
  public:
    /// The layers built from exactly these triangles with these settings, or null.
    static std::shared_ptr<const NavLayers> find(const std::vector<float>& vertices,
                                                 const std::vector<int>& triangles,
                                                 const NavMeshSettings& settings);
    /// Keeps layers built from these triangles; the oldest entry goes past kKept.
    static void keep(const std::vector<float>& vertices, const std::vector<int>& triangles,
                     const NavMeshSettings& settings, std::shared_ptr<const NavLayers> layers);

    /// How many geometries are kept.
    static constexpr size_t kKept = 4;
};

}  // namespace engine
