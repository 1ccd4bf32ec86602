/*
 * Converts between Euler angles in degrees and quaternions, and blends or compares rotations,
 * through glm, whose angles are in radians.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float wrapDegrees(float d) {
    float w = std::fmod(d, 360.f);
    if (w < 0.f) w += 360.f;
    // Values within 1e-4 of a full turn become 0, so a rounding error such as -0.00001 gives 0,
    // not about 360.
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}
}  // namespace

Quat eulerToQuat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 quatToEuler(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or 270 degrees, y and z turn about the same axis, so z is fixed at 0 and y
        // carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat slerpClamped(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.f, 1.f));
}

Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the min stops a dot rounded above 1 from
    // making acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

}  // namespace engine
