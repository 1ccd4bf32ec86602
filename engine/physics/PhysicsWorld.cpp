#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletDynamicsWorld.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletPairDispatcher.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// What a Bullet object's user pointer holds.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

// Collision groups. Static colliders meet dynamic bodies only; triggers meet anything that moves.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kCharacterGroup = btBroadphaseProxy::CharacterFilter;
constexpr int kQueryGroup = 64;
constexpr int kMovingGroups = kDynamicGroup | kKinematicGroup | kCharacterGroup;

constexpr int kMaxStepsPerFrame = 5;
// Contact points closer than this count as touching (Bullet keeps near points a little apart too).
constexpr float kTouchDistance = 0.01f;

int maskOf(int group) {
    switch (group) {
        case kDynamicGroup:
            return btBroadphaseProxy::AllFilter;
        case kStaticGroup:
            return kDynamicGroup | kQueryGroup;
        case kTriggerGroup:
            return kMovingGroups | kQueryGroup;
        default:
            return kDynamicGroup | kTriggerGroup | kQueryGroup;  // kinematic bodies, characters
    }
}

Vec3 absoluteScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

bool samePose(const Vec3& p, const Quat& q, const Vec3& p2, const Quat& q2) {
    return p == p2 && q == q2;
}

// Equal to the bit (so that -0 differs from 0 and a NaN equals itself): Bullet given the same
// bits again ends in the same state.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The nearest hit of a ray, skipping triggers when asked, and shapes the ray starts inside.
struct NearestRayHit : btCollisionWorld::ClosestRayResultCallback {
    NearestRayHit(const btVector3& from, const btVector3& to, bool hitTriggers)
        : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask =
            hitTriggers ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter & ~kTriggerGroup;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0) return m_closestHitFraction;  // started inside this shape
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int childIndex = -1;
};

// The first non-trigger shape met by a swept convex shape, other than one object.
struct NearestSweepHit : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweepHit(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore(ignore) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != ignore && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const btCollisionObject* ignore;
    int childIndex = -1;
};

// Calls fn on every live component of the object that receives physics callbacks, and of the
// rigid body's object when the collider sits below it. Disabled components get them too.
template <class Fn>
void forEachReceiver(Collider& collider, Fn fn) {
    GameObject& own = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    for (GameObject* object : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (!object || object->destroyed() || !object->activeInHierarchy()) continue;
        const auto& components = object->components();
        for (size_t i = 0; i < components.size(); ++i)
            if (!components[i]->removed()) fn(*components[i]);
    }
}

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, several
// megabytes that are written through when the World is made: most of a headless run's start.
// A scene has a few dozen touching pairs; past the pools Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<BulletPairDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                   configuration_.get())) {
    world_->setGravity(toBullet(gravity_));
    // Only moved objects get their bounds refreshed (see syncCollider), not every static box each step.
    world_->setForceUpdateAllAabbs(false);
    // The tree of still objects is rebuilt balanced when it grows (keepStaticTreeBalanced);
    // Bullet's own re-insertion of a share of its leaves every step only wears that balance down.
    broadphase_->m_fupdates = 0;
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        if (c->inWorld_) removeFromBullet(*c->object_);
        c->inWorld_ = false;
        c->body_ = nullptr;
        c->physics_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) world_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->physics_ = nullptr;
    }
}

void PhysicsWorld::setFixedStep(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.f) fixedStep_ = seconds;
}

void PhysicsWorld::setWorkerPool(WorkerPool& pool) {
    dispatcher_->setWorkerPool(pool);
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(toBullet(gravity));
    // Bullet's world gives its gravity to every awake body, even to one that ignores gravity:
    // the sync that starts every step gives each body its own again.
    for (Rigidbody* b : bodies_) b->motionGiven_ = false;
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.physics_ == this) return;
    collider.physics_ = this;
    colliders_.push_back(&collider);
    changed_ = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.physics_ != this) return;
    placeCollider(collider, false);
    if (Rigidbody* body = collider.body_) {
        // The body's compound still points at this shape: rebuild it without it now.
        std::erase(body->members_, &collider);
        collider.body_ = nullptr;
        rebuildBody(*body);
    }
    contacts_.forget(&collider);
    std::erase(colliders_, &collider);
    collider.physics_ = nullptr;
    changed_ = true;
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.physics_ == this) return;
    body.physics_ = this;
    body.body_->setUserIndex(kBodyOwner);
    body.body_->setUserPointer(&body);
    bodies_.push_back(&body);
    changed_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (body.physics_ != this) return;
    if (body.inWorld_) world_->removeRigidBody(body.body_.get());
    body.inWorld_ = false;
    for (Collider* c : body.members_) {
        c->body_ = nullptr;
        contacts_.forget(c);
    }
    body.members_.clear();
    std::erase(bodies_, &body);
    body.physics_ = nullptr;
    changed_ = true;
}

// ---------------------------------------------------------------- layout

void PhysicsWorld::refreshLayout() {
    if (!changed_) return;
    changed_ = false;
    // Take every body out and empty its compound before any shape is replaced.
    for (Rigidbody* b : bodies_) {
        if (b->inWorld_) world_->removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        while (b->compound_->getNumChildShapes() > 0)
            b->compound_->removeChildShapeByIndex(b->compound_->getNumChildShapes() - 1);
        b->members_.clear();
    }
    for (Collider* c : colliders_) {
        const bool active = c->isActiveAndEnabled();
        Rigidbody* body = c->isTrigger || c->isCharacter() ? nullptr : c->attachedRigidbody();
        if (body && body->physics_ != this) body = nullptr;
        if (body) {
            placeCollider(*c, false);
            c->body_ = active && body->isActiveAndEnabled() ? body : nullptr;
            if (c->body_)
                body->members_.push_back(c);
            else
                contacts_.forget(c);
        } else {
            c->body_ = nullptr;
            placeCollider(*c, active);
        }
    }
    for (Rigidbody* b : bodies_) {
        rebuildBody(*b);
        b->ownCollidersFollow_ = ownCollidersFollow(*b);
    }
}

// True when a sync of the body's own object would change nothing: every collider on it is part of
// a body on that same object (none stands in the world on its own, as a trigger does). Colliders
// join and take their places only in refreshLayout, so this holds until the next one.
bool PhysicsWorld::ownCollidersFollow(const Rigidbody& body) const {
    for (const auto& component : body.gameObject().components()) {
        const auto* c = componentAs<Collider>(component.get());
        if (!c || c->physics_ != this) continue;
        if (c->inWorld_ || (c->body_ && &c->body_->transform() != &c->transform())) return false;
    }
    return true;
}

void PhysicsWorld::placeCollider(Collider& collider, bool wanted) {
    if (wanted == collider.inWorld_) return;
    if (!wanted) {
        removeFromBullet(*collider.object_);
        collider.inWorld_ = false;
        contacts_.forget(&collider);
        return;
    }
    const Transform& t = collider.transform();
    collider.shape_ = collider.createShape(absoluteScale(t));
    if (!collider.object_) collider.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    object.setUserIndex(kColliderOwner);
    object.setUserPointer(&collider);
    int group = kStaticGroup;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isCharacter()) {
        group = kCharacterGroup;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (collider.isTrigger) {
        group = kTriggerGroup;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Triggers and characters must stay awake so that their overlaps are always computed. A
    // static collider sleeps: Bullet then leaves its bounds alone each step (they change only
    // when it moves, see syncCollider), and anything awake that touches it still collides.
    object.forceActivationState(group == kStaticGroup ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    collider.placedPosition_ = t.position();
    collider.placedRotation_ = t.rotation();
    object.setWorldTransform(toBullet(t.transformPoint(collider.center), collider.placedRotation_));
    addToBullet(object, group);
    collider.inWorld_ = true;
}

// Static colliders go into the broadphase alone, not into Bullet's list of objects: Bullet's
// per-step loops (bounds, islands, kinematic state) then visit only what can move, and a
// static box costs nothing per step. Bodies touching it still collide through the broadphase.
void PhysicsWorld::addToBullet(btCollisionObject& object, int group) {
    if (group != kStaticGroup) {
        world_->addCollisionObject(&object, group, maskOf(group));
        return;
    }
    object.setIslandTag(-1);  // never part of a simulation island
    object.setCompanionId(-1);
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(broadphase_->createProxy(low, high, object.getCollisionShape()->getShapeType(),
                                                        &object, group, maskOf(group), dispatcher_.get()));
}

void PhysicsWorld::removeFromBullet(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || proxy->m_collisionFilterGroup != kStaticGroup) {
        world_->removeCollisionObject(&object);
        return;
    }
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    broadphase_->destroyProxy(proxy, dispatcher_.get());
    object.setBroadphaseHandle(nullptr);
}

// Bodies asleep on a collider that moved would otherwise hang where they are.
void PhysicsWorld::wakeBodiesTouching(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate();
    }
}

// Bullet moves a collider that has stopped moving into the broadphase's tree of still objects
// one insertion at a time, which leaves a scene's worth of static boxes in a lopsided tree that
// every ray walks deep into. Once that tree has grown by a good part, it is rebuilt balanced.
void PhysicsWorld::keepStaticTreeBalanced() {
    btDbvt& still = broadphase_->m_sets[1];
    if (still.m_leaves < balancedStaticLeaves_ / 2) balancedStaticLeaves_ = still.m_leaves;  // a scene went
    if (still.m_leaves < balancedStaticLeaves_ + std::max(32, balancedStaticLeaves_ / 4)) return;
    still.optimizeTopDown();
    balancedStaticLeaves_ = still.m_leaves;
}

void PhysicsWorld::rebuildBody(Rigidbody& body) {
    if (body.inWorld_) world_->removeRigidBody(body.body_.get());
    body.inWorld_ = false;
    btCompoundShape& compound = *body.compound_;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    if (body.members_.empty() || !body.isActiveAndEnabled()) return;

    const Transform& t = body.transform();
    const Vec3 origin = t.position();
    for (Collider* c : body.members_) {
        c->shape_ = c->createShape(absoluteScale(c->transform()));
        placeInBody(*c, body);
        compound.addChildShape(toBullet(c->placedPosition_, c->placedRotation_), c->shape_.get());
    }
    btRigidBody& rb = *body.body_;
    body.builtKinematic_ = body.isKinematic;
    body.builtMass_ = body.mass;
    const float mass = body.isKinematic ? 0.f : std::max(body.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) compound.calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    // The gyroscopic torque (w x Iw) of a body as heavy about every axis is zero: Bullet need not
    // solve for it each step.
    const bool isotropic = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    rb.setFlags(isotropic ? rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                          : rb.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // A body made of one shape on its own object collides with that shape itself: Bullet's
    // compound path (a tree of children, a child algorithm per pair) is only for several.
    const Collider& first = *body.members_.front();
    const bool single = body.members_.size() == 1 && &first.transform() == &t && first.center == Vec3(0.f);
    rb.setCollisionShape(single ? first.shape_.get() : &compound);
    rb.setCollisionFlags(body.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // A rebuilt body starts awake with its rest timer cleared, so that one resting on a collider
    // that just went away falls instead of sleeping on in the air.
    rb.forceActivationState(body.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (!body.isKinematic) rb.activate(true);
    body.placedPosition_ = origin;
    body.placedRotation_ = t.rotation();
    rb.setWorldTransform(toBullet(origin, body.placedRotation_));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    const int group = body.isKinematic ? kKinematicGroup : kDynamicGroup;
    world_->addRigidBody(&rb, group, maskOf(group));
    // addRigidBody sets the world's gravity; a body that ignores gravity gets none.
    rb.setGravity(body.useGravity ? toBullet(gravity_) : btVector3(0, 0, 0));
    body.motionGiven_ = false;
    rb.updateInertiaTensor();
    body.inWorld_ = true;
}

// ---------------------------------------------------------------- following the objects

void PhysicsWorld::syncTransforms() {
    refreshLayout();
    syncMovedTransforms();
    for (Rigidbody* b : bodies_)
        if (b->inWorld_) syncBody(*b);
}

void PhysicsWorld::syncMovedTransforms() {
    // Colliders of their own follow only the objects that moved: a static box costs nothing.
    if (World* world = World::current())
        world->takeMovedTransforms([this](Transform& moved) { syncMovedColliders(moved); });
}

// After a step in which no game code ran (no callback): the write-back placed each body's own
// object where its body is, so only what moved with it needs following: the colliders below it,
// the bodies below another object, and a body whose pose does not equal itself (NaN), which every
// sync places again. A body rebuilt by the sync before the step has not had its damping yet: it
// gets it now, before the next step.
void PhysicsWorld::followWriteBack() {
    syncMovedTransforms();
    for (Rigidbody* b : bodies_)
        if (b->inWorld_ &&
            (b->transform().parent() || !b->motionGiven_ ||
             !samePose(b->placedPosition_, b->placedRotation_, b->placedPosition_, b->placedRotation_)))
            syncBody(*b);
}

void PhysicsWorld::syncMovedColliders(Transform& moved) {
    for (const auto& component : moved.gameObject().components()) {
        auto* c = componentAs<Collider>(component.get());
        if (!c || c->physics_ != this) continue;
        if (c->inWorld_)
            syncCollider(*c);
        else if (c->body_)
            syncMember(*c);
    }
    for (Transform* child : moved.children()) syncMovedColliders(*child);
}

// A body's collider keeps its pose relative to the body in placedPosition_ and placedRotation_.
void PhysicsWorld::placeInBody(Collider& collider, const Rigidbody& body) {
    const Transform& t = body.transform();
    const Quat inverse = glm::inverse(t.rotation());
    collider.placedPosition_ =
        inverse * (collider.transform().transformPoint(collider.center) - t.position());
    collider.placedRotation_ = inverse * collider.transform().rotation();
}

// A collider below its body's object that moved on its own moves its shape in the body.
void PhysicsWorld::syncMember(Collider& collider) {
    Rigidbody& body = *collider.body_;
    if (!body.inWorld_ || &collider.transform() == &body.transform()) return;  // it moves with the body
    const Vec3 position = collider.placedPosition_;
    const Quat rotation = collider.placedRotation_;
    placeInBody(collider, body);
    if (samePose(position, rotation, collider.placedPosition_, collider.placedRotation_)) return;
    const auto index =
        std::find(body.members_.begin(), body.members_.end(), &collider) - body.members_.begin();
    body.compound_->updateChildTransform(static_cast<int>(index),
                                         toBullet(collider.placedPosition_, collider.placedRotation_));
    world_->updateSingleAabb(body.body_.get());
    body.body_->activate(true);
}

void PhysicsWorld::syncCollider(Collider& collider) {
    const Transform& t = collider.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (samePose(position, rotation, collider.placedPosition_, collider.placedRotation_)) return;
    collider.placedPosition_ = position;
    collider.placedRotation_ = rotation;
    collider.object_->setWorldTransform(toBullet(t.transformPoint(collider.center), rotation));
    world_->updateSingleAabb(collider.object_.get());
    wakeBodiesTouching(*collider.object_);
}

void PhysicsWorld::colliderMoved(Collider& collider) {
    if (collider.physics_ == this && collider.inWorld_) syncCollider(collider);
}

void PhysicsWorld::syncBody(Rigidbody& body) {
    if (body.builtKinematic_ != body.isKinematic || body.builtMass_ != body.mass) {
        rebuildBody(body);
        return;
    }
    btRigidBody& rb = *body.body_;
    // Bullet's setGravity (scaled by the mass) and setDamping (clamped) leave the body as it is
    // when given what they were given last: they are called only when the wanted values change.
    const Rigidbody::Motion motion{body.useGravity ? gravity_ : Vec3(0.f), std::clamp(body.drag, 0.f, 1.f),
                                   std::clamp(body.angularDrag, 0.f, 1.f)};
    if (!body.motionGiven_ || !sameBits(motion, body.givenMotion_)) {
        rb.setGravity(toBullet(motion.gravity));
        rb.setDamping(motion.drag, motion.angularDrag);
        body.givenMotion_ = motion;
        body.motionGiven_ = true;
    }
    const Transform& t = body.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (samePose(position, rotation, body.placedPosition_, body.placedRotation_)) return;
    // The object was moved by hand (or is kinematic and moved): the body goes where it is.
    body.placedPosition_ = position;
    body.placedRotation_ = rotation;
    rb.setWorldTransform(toBullet(position, rotation));
    if (!body.isKinematic) rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    world_->updateSingleAabb(&rb);
}

void PhysicsWorld::writeBack(Rigidbody& body) {
    if (body.isKinematic) return;
    const btTransform& pose = body.body_->getWorldTransform();
    body.placedPosition_ = toEngine(pose.getOrigin());
    body.placedRotation_ = glm::normalize(toEngine(pose.getRotation()));
    Transform& t = body.transform();
    // The physics sync follows moved objects to their colliders; this move needs none when the
    // body's colliders all move with it and nothing hangs below it.
    if (body.ownCollidersFollow_ && t.children().empty()) {
        t.setPoseUnlisted(body.placedPosition_, body.placedRotation_);
    } else {
        t.setPosition(body.placedPosition_);
        t.setRotation(body.placedRotation_);
    }
    // setRotation normalises; keep exactly what the transform holds so the next sync sees no change.
    body.placedPosition_ = t.position();
    body.placedRotation_ = t.rotation();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Physics) return;
    step(world.time().deltaTime);
}

void PhysicsWorld::step(float seconds) {
    syncTransforms();
    if (!(seconds > 0.f)) return;
    accumulated_ += seconds;
    int steps = 0;
    while (accumulated_ >= fixedStep_ && steps < kMaxStepsPerFrame) {
        accumulated_ -= fixedStep_;
        ++steps;
        // With nothing in it, Bullet's step changes nothing, yet would cost more than the rest of
        // an idle frame.
        if (world_->getNumCollisionObjects() > 0) world_->stepSimulation(fixedStep_, 0, fixedStep_);
        keepStaticTreeBalanced();
        // A sleeping body did not move in this step.
        for (Rigidbody* b : bodies_)
            if (b->inWorld_ && b->body_->isActive()) writeBack(*b);
        gatherContacts();
        const bool callbacks = !events_.empty();
        deliverEvents();
        // Callbacks may have moved, enabled or created things.
        if (callbacks)
            syncTransforms();
        else
            followWriteBack();
    }
    if (steps == kMaxStepsPerFrame) accumulated_ = std::min(accumulated_, fixedStep_);
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderOwner) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyOwner) return nullptr;
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    if (body->members_.empty()) return nullptr;
    const size_t index = childIndex >= 0 && static_cast<size_t>(childIndex) < body->members_.size()
                             ? static_cast<size_t>(childIndex)
                             : 0;
    return body->members_[index];
}

// True when every point on this Bullet object names the same collider: a collider's own object,
// or a body of one shape (a compound's points name their child).
bool PhysicsWorld::oneColliderOn(const btCollisionObject* object) {
    return object->getUserIndex() != kBodyOwner ||
           static_cast<const Rigidbody*>(object->getUserPointer())->members_.size() <= 1;
}

void PhysicsWorld::gatherContacts() {
    contacts_.beginStep();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (oneColliderOn(m->getBody0()) && oneColliderOn(m->getBody1())) {
            // One pair for all the points: it touches when any of them does.
            int p = 0;
            while (p < points && m->getContactPoint(p).getDistance() > kTouchDistance) ++p;
            if (p == points) continue;
            Collider* a = colliderOf(m->getBody0(), -1);
            Collider* b = colliderOf(m->getBody1(), -1);
            if (a && b) contacts_.touch(a, b, a->isTrigger || b->isTrigger);
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            Collider* a = colliderOf(m->getBody0(), point.m_index0);
            Collider* b = colliderOf(m->getBody1(), point.m_index1);
            if (a && b) contacts_.touch(a, b, a->isTrigger || b->isTrigger);
        }
    }
    events_.clear();
    contacts_.endStep(events_);
}

void PhysicsWorld::deliverEvents() {
    for (const ContactTracker::Event& e : events_) {
        if (e.a->removed() || e.b->removed()) continue;
        GameObject& objectA = e.a->gameObject();
        GameObject& objectB = e.b->gameObject();
        if (e.trigger) {
            forEachReceiver(*e.a, [&](Component& c) {
                e.entered ? c.onTriggerEnter(objectB) : c.onTriggerExit(objectB);
            });
            forEachReceiver(*e.b, [&](Component& c) {
                e.entered ? c.onTriggerEnter(objectA) : c.onTriggerExit(objectA);
            });
        } else if (e.entered) {
            forEachReceiver(*e.a, [&](Component& c) { c.onCollisionEnter(objectB); });
            forEachReceiver(*e.b, [&](Component& c) { c.onCollisionEnter(objectA); });
        }
    }
    events_.clear();
}

void PhysicsWorld::onSceneUnload(World&) {
    accumulated_ = 0.f;
    contacts_.clear();
}

// ---------------------------------------------------------------- queries

float PhysicsWorld::rayLengthToLeaveWorld(const Vec3& origin, const Vec3& direction) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const Vec3 low = toEngine(lo), high = toEngine(hi);
    const Vec3 far = glm::max(glm::abs(origin - low), glm::abs(origin - high));
    return glm::length(far) + 1.f;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance) {
    const float length = glm::length(direction);
    if (!(length > 0.f) || !std::isfinite(length) || !(maxDistance > 0.f) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    refreshLayout();
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, rayLengthToLeaveWorld(origin, unit));
    const btVector3 from = toBullet(origin), to = toBullet(origin + unit * reach);
    NearestRayHit callback(from, to, queriesHitTriggers_);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = colliderOf(callback.m_collisionObject, callback.childIndex);
    if (!hit.collider) return std::nullopt;
    hit.point = toEngine(callback.m_hitPointWorld);
    hit.normal = toEngine(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * reach;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycastThroughScreenPoint(const Camera& camera, Vec2 screenPixels,
                                                                  float maxDistance) {
    return raycast(camera.screenPointToRay(screenPixels), maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::sweepCapsule(const Vec3& from, const Vec3& to, float radius,
                                                     float height, const Collider* ignore) {
    refreshLayout();
    if (from == to || !(radius > 0.f)) return std::nullopt;
    btCapsuleShape shape(radius, std::max(0.f, height - 2.f * radius));
    const btTransform start = toBullet(from, identityRotation()), end = toBullet(to, identityRotation());
    const btCollisionObject* own = ignore && ignore->inWorld_ ? ignore->object_.get() : nullptr;
    NearestSweepHit callback(start.getOrigin(), end.getOrigin(), own);
    world_->convexSweepTest(&shape, start, end, callback);
    if (!callback.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = colliderOf(callback.m_hitCollisionObject, callback.childIndex);
    if (!hit.collider) return std::nullopt;
    hit.point = toEngine(callback.m_hitPointWorld);
    const Vec3 normal = toEngine(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.f ? glm::normalize(normal) : Vec3(0.f, 1.f, 0.f);
    hit.distance = callback.m_closestHitFraction * glm::length(to - from);
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.gameObject = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
    return hit;
}

}  // namespace engine
