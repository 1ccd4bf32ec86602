#pragma once
// Colliders: the shapes that rays hit and bodies collide with. Each follows its object's
// transform; a disabled collider (Component::setEnabled(false)) is never hit and never collides.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

/// Base of the box, sphere and capsule colliders and of the character controller.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    /// A trigger reports enter and exit but never pushes anything.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vec3 center{0.f};

    /// The rigid body this collider moves with: the nearest one on its object or above it.
    Rigidbody* attachedRigidbody() const;
    /// Half size of the shape's box in the object's local space (the bounding box for round shapes).
    virtual Vec3 halfExtents() const = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    friend class PhysicsWorld;
    friend class Rigidbody;
    /// A new Bullet shape for this collider at the given (absolute) scale of its object.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    /// True for the character controller, which moves itself and is never part of a rigid body.
    virtual bool isCharacter() const { return false; }
    /// Tells the physics world that this collider's membership may have changed.
    void markChanged();

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  ///< own Bullet object while not part of a rigid body
    Rigidbody* body_ = nullptr;                  ///< the rigid body whose compound holds the shape
    bool inWorld_ = false;                       ///< object_ is in the Bullet world
    // The object's pose when object_ was last placed; for a collider in a body, the shape's pose
    // relative to the body.
    Vec3 placedPosition_{0.f};
    Quat placedRotation_ = identityRotation();
};

/// Registers the fields every collider class shares (isTrigger, center); call it in NW_REGISTER.
template <class T>
void registerColliderFields(TypeBuilder<T>& type) {
    type.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    type.field("center", static_cast<Vec3 T::*>(&Collider::center));
}

}  // namespace engine
