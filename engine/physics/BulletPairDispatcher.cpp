#include "engine/physics/BulletPairDispatcher.h"

#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>

#include "engine/core/WorkerPool.h"

// Why the pairs on the pool do not race (Debian's Bullet is built without BT_THREADSAFE, and
// ThreadSanitizer does not see inside it):
// - Only pairs whose algorithm and manifold already exist go there. Creating an algorithm or a
//   manifold, and freeing either, use the dispatcher's pools and its manifold list: those pairs
//   run first, alone and in pair order, so the pools and the list see exactly Bullet's sequence
//   of calls (the pairs on the pool make none).
// - Those algorithms (convex-convex through GJK, sphere-sphere, box-box) write only their own
//   manifold and locals; the objects, shapes, dispatch info and the shared penetration solver
//   (btGjkEpaPenetrationDepthSolver, which has no fields) are only read. Shapes are limited to
//   boxes, spheres and capsules, whose support functions read their own fields; box against box
//   through GJK (the polyhedral branch, with its clipping counters) is left out.
// - In Bullet 3.24 these paths write no global: no GJK counter exists, the profiler is entered
//   only around the whole loop, and nothing on them allocates (btAlignedAlloc counts in a global).
//   The contact callbacks they would call are globals the engine never sets; when any is set,
//   every pair runs Bullet's own loop.

namespace engine {

namespace {

bool isEnginePrimitive(const btCollisionShape* shape) {
    const int type = shape->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool anyContactCallbackSet() {
    return gContactAddedCallback || gContactProcessedCallback || gContactDestroyedCallback ||
           gContactStartedCallback || gContactEndedCallback;
}

// An algorithm whose processCollision was checked to write nothing but its own manifold.
bool checkedAlgorithm(const btCollisionAlgorithm& algorithm, const btCollisionShape* a,
                      const btCollisionShape* b) {
    const std::type_info& type = typeid(algorithm);
    if (type == typeid(btConvexConvexAlgorithm))
        return a->getShapeType() != BOX_SHAPE_PROXYTYPE || b->getShapeType() != BOX_SHAPE_PROXYTYPE;
    return type == typeid(btSphereSphereCollisionAlgorithm) || type == typeid(btBoxBoxCollisionAlgorithm);
}

}  // namespace

BulletPairDispatcher::BulletPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    manifolds_.reserve(4);
}

WorkerPool& BulletPairDispatcher::pool() {
    if (!pool_) pool_ = &WorkerPool::shared();
    return *pool_;
}

// Bullet's own loop walks the hashed pair cache's array in order and calls the default near
// callback on each pair; anything else (another cache or callback, the sorted walk, continuous
// dispatch, a debug drawer, a contact callback) keeps that loop, as does a step with few pairs.
bool BulletPairDispatcher::canShare(const btOverlappingPairCache* pairCache, const btDispatcherInfo& info) {
    return pairCache->getNumOverlappingPairs() >= kMinParallelPairs &&
           info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE &&
           !info.m_deterministicOverlappingPairs && !info.m_debugDraw &&
           getNearCallback() == defaultNearCallback && !anyContactCallbackSet() &&
           dynamic_cast<const btHashedOverlappingPairCache*>(pairCache) && pool().workers() > 0;
}

void BulletPairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                     const btDispatcherInfo& info, btDispatcher* dispatcher) {
    if (!canShare(pairCache, info)) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    // Grows only when a step has more pairs than any before it.
    if (shared_.capacity() < static_cast<size_t>(pairs.size()))
        shared_.reserve(static_cast<size_t>(pairs.size()));
    shared_.clear();
    // The near callback never removes a pair, so the array and the pointers into it stay put.
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!needsCollision(a, b)) continue;  // what the callback would decide; no pair changes it
        if (runsOnPool(pair))
            shared_.push_back(&pair);
        else
            defaultNearCallback(pair, *this, info);
    }
    sharedPairs_ += static_cast<long>(shared_.size());
    pool().forEachChunk(shared_.size(), kPairsPerChunk, [this, &info](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) collide(*shared_[i], info);
    });
}

// A pair with an algorithm of a checked kind that already holds its one manifold.
bool BulletPairDispatcher::runsOnPool(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!isEnginePrimitive(a->getCollisionShape()) || !isEnginePrimitive(b->getCollisionShape()) ||
        !checkedAlgorithm(*pair.m_algorithm, a->getCollisionShape(), b->getCollisionShape()))
        return false;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    return manifolds_.size() == 1;
}

// What Bullet's default near callback does with a pair that needs collision and has its
// algorithm, in discrete dispatch.
void BulletPairDispatcher::collide(btBroadphasePair& pair, const btDispatcherInfo& info) const {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    btManifoldResult result(&wrapA, &wrapB);
    pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &result);
}

}  // namespace engine
