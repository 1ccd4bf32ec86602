#pragma once
// The physics service over Bullet: colliders, rigid bodies, triggers, contacts and ray casts.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDbvtBroadphase;

namespace engine {

class BulletPairDispatcher;
class Camera;
class Collider;
class Rigidbody;
class Transform;
class WorkerPool;

/// Steps Bullet at a fixed step in the Physics phase, keeps colliders and bodies in step with
/// their objects, and delivers trigger and collision callbacks. Add it with world.addSystem.
class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// Game seconds of one physics step (default 0.02 s: 50 steps a second).
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float seconds);
    /// Gravity in world units per second squared (default 9.81 down).
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);
    /// Whether ray casts hit trigger colliders (default true, as in common engines).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    /// The pool a step's collision pairs are shared out on (default: WorkerPool::shared()).
    void setWorkerPool(WorkerPool& pool);

    /// The nearest hit of a ray from origin along direction, at most maxDistance away.
    /// A zero direction hits nothing; a ray starting inside a collider does not hit that collider.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());
    /// The nearest hit along a ray.
    std::optional<RaycastHit> raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity()) {
        return raycast(ray.origin, ray.direction, maxDistance);
    }
    /// The nearest hit of the ray from a camera through a screen point (pixels, origin bottom-left).
    std::optional<RaycastHit> raycastThroughScreenPoint(
        const Camera& camera, Vec2 screenPixels, float maxDistance = std::numeric_limits<float>::infinity());
    /// The first non-trigger collider an upright capsule meets when swept from one centre to another.
    std::optional<RaycastHit> sweepCapsule(const Vec3& from, const Vec3& to, float radius, float height,
                                           const Collider* ignore);
    /// Brings every collider and body in line with its object now (the Physics phase does it too):
    /// the colliders on or below objects moved since the last time, and every body.
    void syncTransforms();

    /// The Bullet world underneath (for tools and benchmarks that compare against Bullet itself).
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    PhaseSet phases() const override { return phaseBit(FramePhase::Physics); }
    void onPhase(FramePhase phase, World& world) override;
    void onSceneUnload(World& world) override;

    // Membership, called by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    /// A collider's object moved outside the physics step (the character controller).
    void colliderMoved(Collider& collider);
    /// Applies pending membership changes now (bodies get their final mass and shape).
    void refreshLayout();
    /// Something's enabled state or membership changed; the layout is rebuilt before the next use.
    void markChanged() { changed_ = true; }

  private:
    void step(float seconds);
    void placeCollider(Collider& collider, bool wanted);
    void addToBullet(btCollisionObject& object, int group);
    void removeFromBullet(btCollisionObject& object);
    void keepStaticTreeBalanced();
    void wakeBodiesTouching(const btCollisionObject& object);
    void rebuildBody(Rigidbody& body);
    bool ownCollidersFollow(const Rigidbody& body) const;
    void syncCollider(Collider& collider);
    void syncMovedColliders(Transform& moved);
    void placeInBody(Collider& collider, const Rigidbody& body);
    void syncMember(Collider& collider);
    void syncMovedTransforms();
    void followWriteBack();
    void syncBody(Rigidbody& body);
    void writeBack(Rigidbody& body);
    void gatherContacts();
    void deliverEvents();
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    static bool oneColliderOn(const btCollisionObject* object);
    float rayLengthToLeaveWorld(const Vec3& origin, const Vec3& direction) const;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<BulletPairDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    ContactTracker contacts_;
    std::vector<ContactTracker::Event> events_;  ///< reused every step
    float fixedStep_ = 0.02f;
    float accumulated_ = 0.f;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    bool queriesHitTriggers_ = true;
    bool changed_ = false;
    int balancedStaticLeaves_ = 0;  ///< size of the broadphase's static tree when last rebuilt
};

}  // namespace engine
