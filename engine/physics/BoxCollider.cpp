/*
 * Registers a box's edge lengths and builds its Bullet shape from half of each scaled edge, made
 * positive so mirroring scales work too.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

namespace engine {

NW_REGISTER(BoxCollider) {
    registerColliderFields(type);
    type.field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    return std::make_unique<btBoxShape>(toBullet(glm::abs(size * scale) * 0.5f));
}

}  // namespace engine
