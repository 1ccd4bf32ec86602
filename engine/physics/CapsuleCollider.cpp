/*
 * Registers a capsule's fields, reports its unscaled bounds and builds the Bullet capsule for its
 * axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(CapsuleCollider) {
    registerColliderFields(type);
    type.field("radius", &CapsuleCollider::radius);
    type.field("height", &CapsuleCollider::height);
    type.field("direction", &CapsuleCollider::direction);
}

Vec3 CapsuleCollider::halfExtents() const {
    Vec3 half(radius);
    const int axis = std::clamp(direction, 0, 2);
    half[axis] = std::max(radius, height * 0.5f);
    return half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    // A capsule's cross-section stays round, so uneven scale takes the larger of the two cross
    // factors.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::abs(radius) * across;
    // Bullet wants the length between the cap centres: height 2, radius 0.5 at scale 1 gives 1.
    // Too short a height gives 0, a sphere.
    const float straight = std::max(0.f, std::abs(height) * s[axis] - 2.f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
