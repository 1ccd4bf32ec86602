#pragma once
// The solid shapes a renderer draws, and how its size reads for each.

#include <array>

#include "engine/core/ChoiceNames.h"

namespace engine {

/// A drawn shape, centred on the renderer's centre. Its size (x, y, z) reads as:
/// box: the full extents; plane: x by z, facing up; quad: x by y, facing -z (towards a
/// viewer in front of the object); sphere: the diameter x (stretched to y and z where they
/// differ); capsule and cylinder: the diameter x and the full height y, along the object's y.
enum class Shape : int { Box, Plane, Quad, Sphere, Capsule, Cylinder };

template <>
struct ChoiceNames<Shape> {
    static constexpr std::array names{"box", "plane", "quad", "sphere", "capsule", "cylinder"};
};

}  // namespace engine
