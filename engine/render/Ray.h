#pragma once
// A half-line in world space.

#include "engine/core/Math.h"

namespace engine {

/// A ray from an origin along a unit direction.
struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
    /// The point at a distance along the ray.
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
