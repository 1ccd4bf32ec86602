#pragma once
// A navigation mesh built with Recast from triangles, and path queries on it with Detour.

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshQuery.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshTiles;

/// How a navigation mesh is built.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float maxClimb = 0.4f;
    float maxSlope = 45.f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    bool operator==(const NavMeshSettings&) const = default;
};

/// Distance across the floor between two points (x and z only).
inline float flatDistance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));  // std::hypot is slow
}

/// One built mesh (in tiles, which obstacles can cut) and its query objects: the one its own
/// queries use, and lanes, each for one thread at a time, for work shared over threads. Queries
/// reuse fixed buffers: none allocates.
class NavMesh {
  public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds from world-space triangles (three indices each); false and a reason on failure.
    /// Layers baked for exactly these triangles and settings are taken from layerFolder when it
    /// is given and holds them (see NavLayerFile).
    bool build(const std::vector<float>& vertices, const std::vector<int>& triangles,
               const NavMeshSettings& settings, std::string& error,
               const std::filesystem::path& layerFolder = {});
    /// True once a mesh was built.
    bool ready() const { return built_; }
    /// The closest point on the mesh within a few metres of a point, if any.
    std::optional<Vec3> nearestPoint(const Vec3& point) const;
    /// The closest mesh point and its polygon within a few metres of a point, if any.
    std::optional<MeshPoint> locate(const Vec3& point) const;
    /// The corners of the path from start to end (start first). When the end cannot be reached
    /// the path leads to the reachable point nearest to it. False when there is no path at all.
    bool findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const;

    /// Cuts a box turned by yaw (radians) out of the mesh once updateObstacles() has run; returns
    /// its handle (0 when none could be added).
    unsigned int addObstacle(const Vec3& center, const Vec3& halfExtents, float yaw);
    /// Gives back the area of an obstacle added before; false when the tile cache takes no more
    /// requests until updateObstacles() has worked through its queue (ask again then).
    bool removeObstacle(unsigned int obstacle);
    /// Rebuilds the tiles that obstacles touched since the last call; true while work is left.
    bool updateObstacles();

    /// Detour's query object and filter underneath (for the agents' corridors, and for benchmarks
    /// that compare against Detour itself).
    dtNavMeshQuery* detourQuery() const { return built_ ? query_.detour() : nullptr; }
    const dtQueryFilter& detourFilter() const { return *filter_; }
    /// The query object the mesh's own queries use (on the thread that owns the mesh).
    const NavMeshQuery& query() const { return query_; }

    /// Keeps `count` more query objects on this mesh, attached now when it is built and else by
    /// the next build (navigation makes them at the first frame that shares work, once a mesh).
    void setLanes(std::size_t count);
    /// The query objects for work shared over threads (none before a build): a job gives each
    /// of its threads, or each of its chunks, a lane of its own.
    std::size_t lanes() const { return built_ ? lanes_.size() : 0; }
    const NavMeshQuery& lane(std::size_t index) const { return *lanes_[index]; }

    /// Longest path, in polygons, that a query follows.
    static constexpr int kMaxPathPolygons = NavMeshQuery::kMaxPathPolygons;
    /// Most corners a path has.
    static constexpr int kMaxCorners = NavMeshQuery::kMaxCorners;

  private:
    bool attachLanes();

    std::unique_ptr<NavMeshTiles> tiles_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshQuery query_;
    std::vector<std::unique_ptr<NavMeshQuery>> lanes_;
    bool built_ = false;
};

}  // namespace engine
