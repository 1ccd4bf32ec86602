#pragma once
// How GoogleTest prints the engine's vectors in a failure message: as numbers, not raw bytes.

#include <ostream>

#include "engine/core/Math.h"

namespace glm {

/// Prints a 2D vector as "(x, y)".
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ')';
}

/// Prints a 3D vector as "(x, y, z)".
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace glm
