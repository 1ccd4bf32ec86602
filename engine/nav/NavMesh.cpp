#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the scratch buffer holds Detour polygon references");

namespace {

constexpr unsigned short kWalkableFlag = 1;
// How far from the mesh a point may be and still find it (half extents, metres).
constexpr float kSearchExtents[3] = {2.f, 4.f, 2.f};

// Owners of Recast's intermediate results, freed with Recast's own functions.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

rcConfig configFor(const NavMeshSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.f, 89.f);
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Voxelises the triangles and keeps the open spans an agent fits in.
RecastPtr<rcCompactHeightfield> buildCompactField(rcContext& ctx, const rcConfig& cfg,
                                                  const std::vector<float>& v, const std::vector<int>& t) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    const int nv = static_cast<int>(v.size() / 3), nt = static_cast<int>(t.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, t.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, v.data(), nv, t.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *field))
        return nullptr;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *field)) return nullptr;
    return field;
}

}  // namespace

void NavMesh::Deleters::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::Deleters::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

bool NavMesh::build(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& settings, std::string& error) {
    query_.reset();
    mesh_.reset();
    if (vertices.empty() || triangles.empty()) {
        error = "no walkable geometry";
        return false;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), bmin, bmax);
    const rcConfig cfg = configFor(settings, bmin, bmax);
    rcContext ctx(false);

    RecastPtr<rcCompactHeightfield> field = buildCompactField(ctx, cfg, vertices, triangles);
    if (!field || !rcBuildDistanceField(&ctx, *field) ||
        !rcBuildRegions(&ctx, *field, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "the walkable area could not be voxelised";
        return false;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !polys || !detail ||
        !rcBuildContours(&ctx, *field, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *field, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        error = "the walkable area could not be turned into polygons";
        return false;
    }
    if (polys->npolys == 0) {
        error = "no area is wide and open enough for an agent";
        return false;
    }
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the navigation data could not be created";
        return false;
    }
    std::unique_ptr<dtNavMesh, Deleters> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // init failed: the mesh did not take the data
        error = "the navigation mesh could not be initialised";
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Deleters> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) {
        error = "the navigation query could not be initialised";
        return false;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return true;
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
