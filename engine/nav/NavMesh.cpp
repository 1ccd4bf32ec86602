/*
 * Owns a mesh's tiles, filter and query objects and forwards calls to them. build() makes the
 * tiles first, then attaches query_ and the lanes to the resulting mesh. built_ turns true only
 * once all of that succeeded, and until then obstacles, lookups and paths are refused.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshTiles.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

namespace {
constexpr unsigned short kWalkableFlag = 1;
}  // namespace

NavMesh::NavMesh() : tiles_(std::make_unique<NavMeshTiles>()), filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;  // the queries (declared after the tiles) go before the mesh they read

bool NavMesh::build(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& settings, std::string& error,
                    const std::filesystem::path& layerFolder) {
    // Cleared first, so a failed rebuild leaves ready() false even if an earlier mesh had been
    // built.
    built_ = false;
    if (!tiles_->build(vertices, triangles, settings, error, layerFolder)) return false;
    if (!query_.init(*tiles_->mesh(), *filter_) || !attachLanes()) {
        error = "the navigation query could not be initialised";
        return false;
    }
    built_ = true;
    return true;
}

// Growing from 2 to 4 creates lanes 2 and 3, but on a built mesh all four are initialised again.
void NavMesh::setLanes(std::size_t count) {
    const std::size_t had = lanes_.size();
    lanes_.resize(count);
    for (std::size_t i = had; i < count; ++i) lanes_[i] = std::make_unique<NavMeshQuery>();
    if (built_ && !attachLanes()) lanes_.clear();  // work is then not shared: nothing is lost
}

// Attaches every lane to the current mesh.
bool NavMesh::attachLanes() {
    // Stops at the first failure, leaving later lanes unattached, so callers must not use any lane
    // after false.
    for (auto& lane : lanes_)
        if (!lane->init(*tiles_->mesh(), *filter_)) return false;
    return true;
}

unsigned int NavMesh::addObstacle(const Vec3& center, const Vec3& halfExtents, float yaw) {
    return ready() ? tiles_->addBox(center, halfExtents, yaw) : 0;
}

// Without a built mesh this returns true, so callers do not keep asking again.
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
    if (!built_) return std::nullopt;
    return query_.locate(point);
}

bool NavMesh::findPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const {
    // Emptied even when false is returned, so no old path survives.
    corners.clear();
    return built_ && query_.findPath(start, end, corners);
}

}  // namespace engine
