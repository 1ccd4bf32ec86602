/*
 * Registers the collider's fields and builds its Bullet sphere from radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(SphereCollider) {
    registerColliderFields(type);
    type.field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // Radius -0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    return std::make_unique<btSphereShape>(std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
