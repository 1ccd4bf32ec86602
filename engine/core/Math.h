#pragma once
// Vector, rotation and colour types shared by the whole engine (glm underneath).
// Axes: +x right, +y up, +z forward. Angles in the API are degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

/// Rotation from x/y/z angles in degrees, applied in the order z, then x, then y.
Quat eulerToQuat(const Vec3& degrees);

/// Angles in degrees (each in [0, 360)) that eulerToQuat turns back into the same rotation.
Vec3 quatToEuler(const Quat& q);

/// The identity rotation.
inline Quat identityRotation() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

/// Spherical interpolation between two rotations, t clamped to 0..1.
Quat slerpClamped(const Quat& a, const Quat& b, float t);

/// Linear interpolation between two points, t clamped to 0..1.
Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t);

/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

}  // namespace engine
