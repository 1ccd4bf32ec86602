#pragma once
// The level's solid boxes as the triangles a navigation mesh is built from.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Boxes of level geometry, written out as outward-facing triangles. The downward face of a
/// level box with nothing under it can be left out: Recast would rasterise that face across the
/// whole box only to mark the ceiling of a space below, and no walkable surface lies there.
class LevelBoxes {
  public:
    /// Corner i of a box: +x in the box's own axes when bit 0 is set, +y for bit 1, +z for bit 2.
    using Corners = std::array<Vec3, 8>;

    /// Adds a box by its world corners and its world centre.
    void add(const Corners& corners, const Vec3& middle);
    /// Appends every box as 8 vertices and 12 triangles; with trimUndersides, undersides that
    /// cannot change a mesh of cells of cellSize are left out (see below).
    void write(float cellSize, bool trimUndersides, std::vector<float>& vertices,
               std::vector<int>& triangles) const;
    void clear() { boxes_.clear(); }

  private:
    struct Box {
        Corners corners;
        Vec3 middle;
        Vec3 lowest, highest;  // world bounds
        bool upright;          // its +y and -y faces are level
    };

    bool undersideMatters(const Box& box, float cellSize) const;

    std::vector<Box> boxes_;
};

}  // namespace engine
