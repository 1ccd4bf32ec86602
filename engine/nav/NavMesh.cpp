#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshTiles.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <type_traits>

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the scratch buffer holds Detour polygon references");

namespace {

constexpr unsigned short kWalkableFlag = 1;
// How far from the mesh a point may be and still find it (half extents, metres).
constexpr float kSearchExtents[3] = {2.f, 4.f, 2.f};

}  // namespace

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : tiles_(std::make_unique<NavMeshTiles>()), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    query_.reset();  // the query before the mesh it reads
}

bool NavMesh::build(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& settings, std::string& error,
                    const std::filesystem::path& layerFolder) {
    query_.reset();
    if (!tiles_->build(vertices, triangles, settings, error, layerFolder)) return false;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(tiles_->mesh(), 2048))) {
        error = "the navigation query could not be initialised";
        return false;
    }
    query_ = std::move(query);
    return true;
}

unsigned int NavMesh::addObstacle(const Vec3& center, const Vec3& halfExtents, float yaw) {
    return ready() ? tiles_->addBox(center, halfExtents, yaw) : 0;
}

bool NavMesh::removeObstacle(unsigned int obstacle) {
    return !ready() || tiles_->remove(obstacle);
}

bool NavMesh::updateObstacles() {
    return ready() && tiles_->update();
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point) const {
    auto found = locate(point);
    if (!found) return std::nullopt;
    return found->position;
}

std::optional<MeshPoint> NavMesh::locate(const Vec3& point) const {
    if (!query_) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    const float p[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(query_->findNearestPoly(p, kSearchExtents, filter_.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    return MeshPoint{ref, Vec3(nearest[0], nearest[1], nearest[2])};
}

std::optional<PolygonPath> NavMesh::findPolygons(const MeshPoint& start, const Vec3& goal) const {
    auto end = locate(goal);
    if (!end || !start.polygon) return std::nullopt;
    const float from[3] = {start.position.x, start.position.y, start.position.z};
    const float to[3] = {end->position.x, end->position.y, end->position.z};
    int count = 0;
    if (dtStatusFailed(query_->findPath(start.polygon, end->polygon, from, to, filter_.get(),
                                        polygons_.data(), &count, kMaxPathPolygons)) ||
        count == 0)
        return std::nullopt;
    PolygonPath path{polygons_.data(), count, end->position, true};
    // A partial path ends at the point of its last polygon nearest to the goal.
    const dtPolyRef last = polygons_[static_cast<size_t>(count - 1)];
    if (last != end->polygon) {
        const float g[3] = {goal.x, goal.y, goal.z};
        float closest[3];
        query_->closestPointOnPoly(last, g, closest, nullptr);
        path.end = Vec3(closest[0], closest[1], closest[2]);
        path.complete = false;
    }
    return path;
}

bool NavMesh::findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const {
    corners.clear();
    auto from = locate(start);
    if (!from) return false;
    auto path = findPolygons(*from, end);
    if (!path) return false;
    const float s[3] = {from->position.x, from->position.y, from->position.z};
    const float e[3] = {path->end.x, path->end.y, path->end.z};
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(s, e, path->polygons, path->count, straight_.data(), nullptr,
                                                nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(straight_[static_cast<size_t>(i * 3)], straight_[static_cast<size_t>(i * 3 + 1)],
                             straight_[static_cast<size_t>(i * 3 + 2)]);
    return true;
}

}  // namespace engine
