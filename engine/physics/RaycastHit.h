#pragma once
// The result of a ray cast: the nearest hit.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// The nearest hit of a ray. The pointers are valid until the end of the frame.
struct RaycastHit {
    Vec3 point{0.f};                 ///< where the ray met the collider, in world space
    Vec3 normal{0.f};                ///< surface normal at that point
    float distance = 0.f;            ///< from the ray's origin to the point
    Collider* collider = nullptr;    ///< the collider that was hit
    Rigidbody* rigidbody = nullptr;  ///< the rigid body the collider belongs to, if any
    /// The object the hit names: the rigid body's object if there is one, else the collider's.
    GameObject* gameObject = nullptr;
};

}  // namespace engine
