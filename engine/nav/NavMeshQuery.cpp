/*
 * Answers path questions on one Detour mesh by snapping points to polygons, searching a polygon
 * route between them and straightening it into corners. The path query runs locate for both ends,
 * then findPolygons, then the straightening. Results land in scratch buffers that later queries
 * overwrite. Every query dereferences the Detour object, so init must have succeeded first.
 */
#include "engine/nav/NavMeshQuery.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <type_traits>

namespace engine {

// The header declares these buffers as unsigned int to avoid including Detour; a build with 64-bit
// references would not fit them and stops here.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the scratch buffers hold Detour polygon references");

namespace {
// How far from the mesh a point may be and still find it (half extents, metres).
constexpr float kSearchExtents[3] = {2.f, 4.f, 2.f};
}  // namespace

void NavMeshQuery::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMeshQuery::NavMeshQuery() = default;
NavMeshQuery::~NavMeshQuery() = default;

// The new query is held locally until Detour accepts it, so a failure leaves an earlier attachment
// intact. Mesh and filter are kept by pointer and must outlive this object.
bool NavMeshQuery::init(const dtNavMesh& mesh, const dtQueryFilter& filter) {
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(&mesh, kSearchNodes))) return false;
    query_ = std::move(query);
    filter_ = &filter;
    return true;
}

std::optional<MeshPoint> NavMeshQuery::locate(const Vec3& point) const {
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {point.x, point.y, point.z};
    // Detour reports success even when no polygon lies in the search box, leaving the reference 0,
    // hence the second test.
    if (dtStatusFailed(query_->findNearestPoly(p, kSearchExtents, filter_, &ref, nearest)) || !ref)
        return std::nullopt;
    return MeshPoint{ref, Vec3(nearest[0], nearest[1], nearest[2])};
}

std::optional<PolygonPath> NavMeshQuery::findPolygons(const MeshPoint& start, const Vec3& goal) const {
    auto end = locate(goal);
    if (!end || !start.polygon) return std::nullopt;
    const float from[3] = {start.position.x, start.position.y, start.position.z};
    const float to[3] = {end->position.x, end->position.y, end->position.z};
    int count = 0;
    if (dtStatusFailed(query_->findPath(start.polygon, end->polygon, from, to, filter_, polygons_.data(),
                                        &count, kMaxPathPolygons)) ||
        count == 0)
        return std::nullopt;
    PolygonPath path{polygons_.data(), count, end->position, true};
    // A partial path ends at the point of its last polygon nearest to the goal.
    const dtPolyRef last = polygons_[static_cast<size_t>(count - 1)];
    // Detour also succeeds when it cannot reach the goal or the route outgrows kMaxPathPolygons;
    // only the last polygon tells.
    if (last != end->polygon) {
        const float g[3] = {goal.x, goal.y, goal.z};
        float closest[3];
        query_->closestPointOnPoly(last, g, closest, nullptr);
        path.end = Vec3(closest[0], closest[1], closest[2]);
        path.complete = false;
    }
    return path;
}

bool NavMeshQuery::findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const {
    corners.clear();
    auto from = locate(start);
    if (!from) return false;
    auto path = findPolygons(*from, end);
    if (!path) return false;
    const float s[3] = {from->position.x, from->position.y, from->position.z};
    const float e[3] = {path->end.x, path->end.y, path->end.z};
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(s, e, path->polygons, path->count, points_.data(), nullptr,
                                                nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return false;
    // Points are packed as x, y, z: corner 2 reads floats 6, 7 and 8.
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(points_[static_cast<size_t>(i * 3)], points_[static_cast<size_t>(i * 3 + 1)],
                             points_[static_cast<size_t>(i * 3 + 2)]);
    return true;
}

// The list points into the same points_ that findPath fills, so either call overwrites it.
CornerList NavMeshQuery::findCorners(dtPathCorridor& corridor) const {
    const int count = corridor.findCorners(points_.data(), flags_.data(), cornerPolygons_.data(), kMaxCorners,
                                           query_.get(), filter_);
    return {points_.data(), flags_.data(), count};
}

}  // namespace engine
