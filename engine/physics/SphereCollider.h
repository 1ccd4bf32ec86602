#pragma once
// A sphere collider.

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around the centre; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
    NW_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;

    Vec3 halfExtents() const override { return Vec3(radius); }

  protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace engine
