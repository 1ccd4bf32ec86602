#pragma once
// A rigid body: the colliders on its object and below it move with it under forces and gravity.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

/// How addForce and addTorque apply their vector.
enum class ForceMode {
    Force,           ///< spread over the next physics step, scaled by the mass
    Acceleration,    ///< spread over the next physics step, ignoring the mass
    Impulse,         ///< an instant change of momentum
    VelocityChange,  ///< an instant change of velocity, ignoring the mass
};

/// A dynamic (or kinematic) body. Its pose is written back to the object after each physics step;
/// moving the object by hand moves the body too.
class Rigidbody : public Component {
    NW_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.f;
    /// Linear and angular damping per second.
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body follows its object's transform and pushes dynamic bodies without being pushed.
    bool isKinematic = false;

    /// Adds a force (or impulse, see ForceMode) at the centre of mass.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (or angular impulse, see ForceMode).
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Linear velocity in world units per second.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    /// Angular velocity in radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;
    void markChanged();

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> members_;  ///< colliders whose shapes the compound holds, in child order
    bool inWorld_ = false;
    float builtMass_ = 0.f;  ///< mass and kind the Bullet body was last set up with
    bool builtKinematic_ = false;
    Vec3 placedPosition_{0.f};  ///< the pose last written to or read from the object
    Quat placedRotation_ = identityRotation();
    // Every collider on this body's own object moves with the body: writing the body's pose back
    // needs no collider synced (set by PhysicsWorld::refreshLayout).
    bool ownCollidersFollow_ = false;
    // Gravity and damping as last given to the Bullet body, so that a sync gives them again only
    // when they change (compared bit for bit); motionGiven_ is false while Bullet's may differ.
    struct Motion {
        Vec3 gravity{0.f};
        float drag = 0.f;
        float angularDrag = 0.f;
    };
    Motion givenMotion_;
    bool motionGiven_ = false;
};

}  // namespace engine
