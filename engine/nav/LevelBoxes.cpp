#include "engine/nav/LevelBoxes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kLevel = 1e-4f;  // metres: corners this close in height make a level face

// The corner indices of the box face across `axis` on `side` (0 or the axis bit), round the quad.
std::array<int, 4> faceCorners(int axis, int side) {
    const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    return {side, side | u, side | u | v, side | v};
}

}  // namespace

void LevelBoxes::add(const Corners& corners, const Vec3& middle) {
    Box box{corners, middle, corners[0], corners[0], true};
    for (const Vec3& p : corners) {
        box.lowest = glm::min(box.lowest, p);
        box.highest = glm::max(box.highest, p);
    }
    for (int side : {0, 2})
        for (int k : faceCorners(1, side))
            box.upright = box.upright && std::abs(corners[static_cast<size_t>(k)].y -
                                                  corners[static_cast<size_t>(side)].y) <= kLevel;
    boxes_.push_back(box);
}

// Recast reads the lowest span of a column only as the ceiling of a walkable span under it and,
// beside it, as a drop in the ledge test of a walkable span lower than its top. So a level box's
// underside can go when every other box within two cells of it (the cells it touches and their
// neighbours) is level on top no lower than this box's top, or lies wholly above that top.
bool LevelBoxes::undersideMatters(const Box& box, float cellSize) const {
    if (!box.upright) return true;
    const float top = box.highest.y, reach = 2.f * cellSize + 0.01f;
    for (const Box& other : boxes_) {
        if (&other == &box) continue;
        const bool near = other.lowest.x <= box.highest.x + reach &&
                          other.highest.x >= box.lowest.x - reach &&
                          other.lowest.z <= box.highest.z + reach && other.highest.z >= box.lowest.z - reach;
        if (!near || other.lowest.y >= top) continue;
        if (!other.upright || other.highest.y < top) return true;
    }
    return false;
}

void LevelBoxes::write(float cellSize, bool trimUndersides, std::vector<float>& vertices,
                       std::vector<int>& triangles) const {
    for (const Box& box : boxes_) {
        const bool skipUnderside = trimUndersides && !undersideMatters(box, cellSize);
        const int base = static_cast<int>(vertices.size() / 3);
        for (const Vec3& p : box.corners) vertices.insert(vertices.end(), {p.x, p.y, p.z});
        for (int axis = 0; axis < 3; ++axis) {
            const int bit = 1 << axis;
            for (int side : {0, bit}) {
                const std::array<int, 4> q = faceCorners(axis, side);
                const Vec3 a = box.corners[static_cast<size_t>(q[0])],
                           b = box.corners[static_cast<size_t>(q[1])],
                           d = box.corners[static_cast<size_t>(q[2])];
                const Vec3 normal = glm::cross(b - a, d - a);
                const bool outward = glm::dot(normal, (a + d) * 0.5f - box.middle) >= 0.f;
                // The level face whose outside points down: the underside.
                if (skipUnderside && axis == 1 && (outward ? normal.y : -normal.y) < 0.f) continue;
                const std::array<int, 6> tri = outward
                                                   ? std::array<int, 6>{q[0], q[1], q[2], q[0], q[2], q[3]}
                                                   : std::array<int, 6>{q[0], q[2], q[1], q[0], q[3], q[2]};
                for (int k : tri) triangles.push_back(base + k);
            }
        }
    }
}

}  // namespace engine
