/*
 * Wraps one Bullet body behind a component. awake() builds the body around an empty compound shape
 * and hands it to the PhysicsWorld if the world has one; enabling and disabling only mark the
 * layout as changed. The force and velocity setters share one order: return if there is no body
 * yet, apply pending layout changes, wake the body, then write to Bullet. Calls made before
 * awake() are therefore dropped, and the getters return zero until then.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NW_REGISTER(Rigidbody) {
    type.field("mass", &Rigidbody::mass);
    type.field("drag", &Rigidbody::drag);
    type.field("angularDrag", &Rigidbody::angularDrag);
    type.field("useGravity", &Rigidbody::useGravity);
    type.field("isKinematic", &Rigidbody::isKinematic);
}

Rigidbody::Rigidbody() = default;

// Runs before the members are freed, so the world is told to let go of the body while body_ and
// compound_ still exist.
Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::awake() {
    compound_ = std::make_unique<btCompoundShape>();
    // The compound has no children yet to compute an inertia from, so each axis starts with the
    // mass as its value. There is no motion state.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), btVector3(1, 1, 1) * mass);
    body_ = std::make_unique<btRigidBody>(info);
    if (auto* physics = world().system<PhysicsWorld>()) physics->addBody(*this);
}

void Rigidbody::onEnable() {
    markChanged();
}

void Rigidbody::onDisable() {
    markChanged();
}

void Rigidbody::onDestroy() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::markChanged() {
    if (physics_) physics_->markChanged();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!body_) return;
    if (physics_) physics_->refreshLayout();  // mass and inertia as the body is now
    // Bullet does not integrate a sleeping body, so without this the push would have no effect
    // until something else woke it.
    body_->activate(true);
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: an acceleration of 3 at mass 2 becomes a force of
            // 6.
            body_->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f);
            break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!body_) return;
    if (physics_) physics_->refreshLayout();  // mass and inertia as the body is now
    body_->activate(true);
    const btVector3 t = toBullet(torque);
    // Torque that gives the wanted angular acceleration: inertia (the inverse of the inverse) times it.
    auto throughInertia = [this](const btVector3& v) {
        const btMatrix3x3& inverse = body_->getInvInertiaTensorWorld();
        // An inverse inertia of 0.5 on each axis turns a wanted 3 into a torque of 6. One axis
        // with zero inverse inertia makes the determinant zero, and then no torque is applied
        // about any axis.
        return inverse.determinant() != 0 ? inverse.inverse() * v : btVector3(0, 0, 0);
    };
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(throughInertia(t));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Adds to the current spin, whereas setAngularVelocity() replaces it.
            body_->setAngularVelocity(body_->getAngularVelocity() + t);
            break;
    }
}

Vec3 Rigidbody::velocity() const {
    return body_ ? toEngine(body_->getLinearVelocity()) : Vec3(0.f);
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (!body_) return;
    if (physics_) physics_->refreshLayout();  // mass and inertia as the body is now
    body_->activate(true);
    body_->setLinearVelocity(toBullet(velocity));
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toEngine(body_->getAngularVelocity()) : Vec3(0.f);
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (!body_) return;
    if (physics_) physics_->refreshLayout();  // mass and inertia as the body is now
    body_->activate(true);
    body_->setAngularVelocity(toBullet(velocity));
}

}  // namespace engine
