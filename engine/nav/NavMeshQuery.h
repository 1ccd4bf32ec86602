#pragma once
// Path queries on one navigation mesh, with a Detour query object and scratch buffers of their own.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtPathCorridor;

namespace engine {

/// A point on the mesh and the polygon it lies in.
struct MeshPoint {
    unsigned int polygon = 0;
    Vec3 position{0.f};
};

/// A path of polygons from a mesh point towards a goal. The polygons live in the query's scratch
/// buffer and are valid until its next path query.
struct PolygonPath {
    const unsigned int* polygons = nullptr;
    int count = 0;
    /// Where the path ends: the goal, or the reachable point nearest to it.
    Vec3 end{0.f};
    /// True when the path reaches the goal's polygon.
    bool complete = false;
};

/// The corners of a corridor's straightened path, in the query's scratch buffers (valid until its
/// next corner look-up): three floats a point, and Detour's flags of each.
struct CornerList {
    const float* points = nullptr;
    const unsigned char* flags = nullptr;
    int count = 0;
};

/// Queries on a mesh through one Detour query object, whose node pools and scratch buffers only
/// this object uses. One thread at a time may use it; several on the same mesh may run at once on
/// different threads, as long as nothing changes the mesh meanwhile (Detour's readers of a mesh
/// write nothing in it). Each query clears the pools it uses before it starts, so its answer
/// depends on its arguments and the mesh alone, never on the queries made before. None allocates.
class NavMeshQuery {
  public:
    NavMeshQuery();
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    /// Attaches to a mesh, with the filter every query of it uses; false when Detour cannot.
    bool init(const dtNavMesh& mesh, const dtQueryFilter& filter);

    /// The closest mesh point and its polygon within a few metres of a point, if any.
    std::optional<MeshPoint> locate(const Vec3& point) const;
    /// The polygons from a mesh point towards a goal; empty when the goal is off the mesh or
    /// nothing leads towards it.
    std::optional<PolygonPath> findPolygons(const MeshPoint& start, const Vec3& goal) const;
    /// The corners of the path from start to end (start first), as NavMesh::findPath.
    bool findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const;
    /// The corners of a corridor's path from its position, at most kMaxCorners of them.
    CornerList findCorners(dtPathCorridor& corridor) const;

    /// Detour's query object and the filter underneath.
    dtNavMeshQuery* detour() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }

    /// Longest path, in polygons, that a query follows.
    static constexpr int kMaxPathPolygons = 256;
    /// Most corners a path has.
    static constexpr int kMaxCorners = 64;
    /// Nodes of the path search.
    static constexpr int kSearchNodes = 2048;

  private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    const dtQueryFilter* filter_ = nullptr;
    // Scratch buffers of the queries.
    mutable std::array<unsigned int, kMaxPathPolygons> polygons_{};
    mutable std::array<float, kMaxCorners * 3> points_{};
    mutable std::array<unsigned char, kMaxCorners> flags_{};
    mutable std::array<unsigned int, kMaxCorners> cornerPolygons_{};
};

}  // namespace engine
