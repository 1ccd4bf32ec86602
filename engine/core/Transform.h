#pragma once
// Position, rotation and scale of an object, relative to its parent.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// The transform of one object: local values plus world values through the parent chain.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    /// The object this transform belongs to.
    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        noteMoved();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        noteMoved();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        noteMoved();
    }

    /// Local rotation as x/y/z angles in degrees (z, then x, then y).
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = eulerToQuat(degrees);
        noteMoved();
    }

    /// World position.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    /// World rotation.
    Quat rotation() const;
    void setRotation(const Quat& q);
    /// World rotation as angles in degrees.
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    /// Product of the scales up the parent chain.
    Vec3 lossyScale() const;

    /// World direction of local +z, +x and +y.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    /// Local point to world point, and back.
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    /// Sets the world position and rotation as setPosition and setRotation do, without listing
    /// the move for physics: for physics itself writing back a body that nothing else follows.
    void setPoseUnlisted(const Vec3& position, const Quat& rotation);
    /// Moves by a world displacement.
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Turns so that forward points at the target (no change when the target is here).
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    /// The parent transform, or null at the root.
    Transform* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world position and rotation.
    void setParent(Transform* parent, bool keepWorld = true);
    /// Children in the order they were attached.
    const std::vector<Transform*>& children() const { return children_; }
    /// True when this transform is the other or below it.
    bool isChildOf(const Transform& other) const;

  private:
    friend class World;
    // A set value may move this transform and everything below it: the World lists it once
    // until the services that follow transforms (physics) have taken the list.
    void noteMoved() {
        if (!moveNoted_) listMove();
    }
    void listMove();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.f};
    bool moveNoted_ = false;
};

}  // namespace engine
