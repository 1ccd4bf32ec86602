#pragma once
// A capsule collider.

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around the centre: total height (caps included) along one local axis.
class CapsuleCollider : public Collider {
    NW_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.f;
    /// The axis of the capsule: 0 x, 1 y, 2 z.
    int direction = 1;

    Vec3 halfExtents() const override;

  protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace engine
