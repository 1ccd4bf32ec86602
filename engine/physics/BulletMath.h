#pragma once
// Conversions between the engine's glm types and Bullet's. Included by physics sources only.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 toBullet(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBullet(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toEngine(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat toEngine(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

/// A Bullet transform from a position and a rotation.
inline btTransform toBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace engine
