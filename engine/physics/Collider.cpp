/*
 * Keeps a collider registered with the physics world from awake until it is destroyed, and reports
 * enabling and disabling in between.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Does nothing after onDestroy or once the world is gone, since both clear physics_.
Collider::~Collider() {
    if (physics_) physics_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (auto* body = t->gameObject().getComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::awake() {
    if (auto* physics = world().system<PhysicsWorld>()) physics->addCollider(*this);
}

void Collider::onEnable() {
    markChanged();
}

void Collider::onDisable() {
    markChanged();
}

void Collider::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
}

// Before awake physics_ is null and nothing is reported; addCollider marks the layout changed
// itself.
void Collider::markChanged() {
    if (physics_) physics_->markChanged();
}

}  // namespace engine
