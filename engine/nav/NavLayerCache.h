#pragma once
// The voxelised layers of the geometries built lately in this process: a scene loaded again (a
// death reloads it) builds its navigation mesh from them instead of voxelising the same
// triangles again.

#include <memory>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

/// Layers of a built geometry: one blob per tile layer, as the tile cache takes them, all in one
/// buffer (a layer file is read into it whole, its header included, and its blobs used in place).
struct NavLayers {
    /// Where one blob lies in bytes.
    struct Layer {
        size_t offset = 0;
        size_t size = 0;
    };
    std::vector<unsigned char> bytes;
    std::vector<Layer> layers;

    /// The first byte of a layer's blob.
    const unsigned char* data(const Layer& layer) const { return bytes.data() + layer.offset; }
    /// Appends a blob.
    void add(const unsigned char* data, size_t size) {
        layers.push_back({bytes.size(), size});
        bytes.insert(bytes.end(), data, data + size);
    }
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

    /// Forgets every entry (tests that read layer files call it, so that a build looks for one).
    static void clear();

    /// How many geometries are kept.
    static constexpr size_t kKept = 4;
};

}  // namespace engine
