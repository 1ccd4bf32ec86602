#pragma once
// The tiled navigation mesh and its tile cache: built from triangles with Recast, with box
// obstacles that cut the tiles they touch until they are removed.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtTileCache;

namespace engine {

struct NavMeshSettings;
struct NavLayers;

/// Owns the Detour mesh and the compressed layers it is rebuilt from. Adding or removing an
/// obstacle marks the tiles it touches; update() rebuilds them.
class NavMeshTiles {
  public:
    NavMeshTiles();
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    /// Builds every tile from world-space triangles; false and a reason on failure. The voxelised
    /// layers come from an earlier build of the same key in this process, else from the key's
    /// file in layerFolder when one matches (none is looked for when it is empty), else from
    /// voxelising the triangles now.
    bool build(const std::vector<float>& vertices, const std::vector<int>& triangles,
               const NavMeshSettings& settings, std::string& error,
               const std::filesystem::path& layerFolder = {});
    /// The layers build() makes from these triangles, voxelised now (what a layer file holds);
    /// null and a reason on failure.
    static std::shared_ptr<const NavLayers> voxelise(const std::vector<float>& vertices,
                                                     const std::vector<int>& triangles,
                                                     const NavMeshSettings& settings, std::string& error);
    /// The mesh (null before a build).
    dtNavMesh* mesh() const { return mesh_.get(); }

    /// Adds a box turned by yaw (radians) about its centre; 0 when the cache is full.
    unsigned int addBox(const Vec3& center, const Vec3& halfExtents, float yaw);
    /// Removes an obstacle added before; false when the cache takes no more requests this frame
    /// (the obstacle then stays until asked again).
    bool remove(unsigned int obstacle);
    /// Rebuilds the tiles touched by obstacles added or removed; true while work is left.
    bool update();

    /// A level of at most this many cells a side is built as one tile.
    static constexpr int kSingleTileCells = 64;
    /// Most cells a side of a tile of a larger level (cut into as few tiles as that allows).
    static constexpr int kTileCells = 48;
    /// Most obstacles at once.
    static constexpr int kMaxObstacles = 128;

    /// Where a level lies and how it is cut into tiles (made by build()).
    struct Layout;

  private:
    // Makes the tile cache and the mesh of these layers; false and a reason when they cannot be.
    bool buildFrom(const NavLayers& layers, const Layout& layout, const NavMeshSettings& settings,
                   std::string& error);
    struct Parts;
    std::unique_ptr<Parts> parts_;
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
};

}  // namespace engine
