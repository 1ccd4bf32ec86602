#pragma once
// A box collider.

#include "engine/physics/Collider.h"

namespace engine {

/// A box of the given size around the centre, in the object's local space.
class BoxCollider : public Collider {
    NW_COMPONENT(BoxCollider)
  public:
    /// Full edge lengths along x, y and z.
    Vec3 size{1.f};

    Vec3 halfExtents() const override { return size * 0.5f; }

  protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

}  // namespace engine
