#include "engine/physics/BulletPairDispatcher.h"

#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/WorkerPool.h"

// What Bullet's convex algorithm does with a box and a sphere or capsule whose manifold exists
// (btConvexConvexAlgorithm::processCollision in Bullet 3.24, checked against its machine code and
// against Bullet's own loop bit for bit): it hands its manifold to the result, runs GJK between
// the two shapes at their poses, with a reach of (margin A + margin B + the manifold's breaking
// threshold + the result's closest-point threshold, 0) squared, which adds the point found to the
// manifold, and then refreshes the manifold's points (no perturbed queries: the configuration
// asks for none). Capsule against capsule or sphere, and box against box, take other paths and
// stay on Bullet's loop.
//
// Why the queries on the pool do not race (Debian's Bullet is built without BT_THREADSAFE, and
// ThreadSanitizer does not see inside it): a query reads the two shapes (never written during a
// step), its own copies of the poses and reach, and the penetration solver (a
// btGjkEpaPenetrationDepthSolver, which has no fields; a pair with any other stays on this
// thread); GJK and EPA work on locals, and write only the query's own slot through the recorder.
// In Bullet 3.24 that path writes no global (no GJK counter exists, the profiler is entered only
// around whole loops) and allocates nothing (btAlignedAlloc counts in a global). Everything that
// touches shared state (algorithms and manifolds made or freed through the dispatcher's pools and
// its manifold list, contact points added, the contact callbacks) stays on this thread: the other
// pairs first, in pair order, then each query's point in query order. No pair changes another's
// manifold, so that order ends as Bullet's interleaved one does.

namespace engine {

namespace {

bool anyContactCallbackSet() {
    return gContactAddedCallback || gContactProcessedCallback || gContactDestroyedCallback ||
           gContactStartedCallback || gContactEndedCallback;
}

bool isRound(int type) {
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// A box with a sphere or capsule, in either order: the pairs that Bullet's convex algorithm
// sends straight to GJK.
bool boxAndRound(int a, int b) {
    return (a == BOX_SHAPE_PROXYTYPE && isRound(b)) || (b == BOX_SHAPE_PROXYTYPE && isRound(a));
}

}  // namespace

// Keeps what GJK reports in the query's slot.
struct BulletPairDispatcher::Recorder : btDiscreteCollisionDetectorInterface::Result {
    explicit Recorder(Query& query) : query(query) {}
    void setShapeIdentifiersA(int, int) override { query.redo = true; }
    void setShapeIdentifiersB(int, int) override { query.redo = true; }
    void addContactPoint(const btVector3& normal, const btVector3& position, btScalar depth) override {
        if (query.points == Query::kMaxPoints) {
            query.redo = true;
            return;
        }
        query.normal[query.points] = normal;
        query.position[query.points] = position;
        query.depth[query.points] = depth;
        ++query.points;
    }
    Query& query;
};

BulletPairDispatcher::BulletPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration), pool_(&WorkerPool::shared()) {
    manifolds_.reserve(4);
}

// Bullet's own loop walks the hashed pair cache's array in order and calls the default near
// callback on each pair; anything else (another cache or callback, a cache derived from the
// hashed one, which may walk its pairs its own way, the sorted walk, continuous dispatch, a debug
// drawer, a contact callback) keeps that loop, as does a step with few pairs.
bool BulletPairDispatcher::canShare(const btOverlappingPairCache* pairCache, const btDispatcherInfo& info) {
    return pairCache->getNumOverlappingPairs() >= kMinParallelPairs &&
           info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE &&
           !info.m_deterministicOverlappingPairs && !info.m_debugDraw &&
           getNearCallback() == defaultNearCallback && !anyContactCallbackSet() &&
           typeid(*pairCache) == typeid(btHashedOverlappingPairCache) && pool_->workers() > 0;
}

void BulletPairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                     const btDispatcherInfo& info, btDispatcher* dispatcher) {
    if (!canShare(pairCache, info)) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    // Grows only when a step has more pairs than any before it.
    if (queries_.capacity() < static_cast<size_t>(pairs.size()))
        queries_.reserve(static_cast<size_t>(pairs.size()));
    queries_.clear();
    // The near callback never removes a pair, so the array stays as it is.
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!needsCollision(a, b)) continue;  // what the callback would decide; no pair changes it
        if (!queueQuery(pair, a, b)) defaultNearCallback(pair, *this, info);
    }
    sharedPairs_ += static_cast<long>(queries_.size());
    pool_->forEachChunk(queries_.size(), kPairsPerChunk, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) runQuery(queries_[i]);
    });
    for (const Query& query : queries_) applyQuery(query, info);
}

// Queues the distance query of a box and a round shape whose convex algorithm holds its manifold;
// false for every other pair.
bool BulletPairDispatcher::queueQuery(btBroadphasePair& pair, const btCollisionObject* a,
                                      const btCollisionObject* b) {
    if (!pair.m_algorithm || typeid(*pair.m_algorithm) != typeid(btConvexConvexAlgorithm)) return false;
    const btCollisionShape* shapeA = a->getCollisionShape();
    const btCollisionShape* shapeB = b->getCollisionShape();
    const int typeA = shapeA->getShapeType(), typeB = shapeB->getShapeType();
    if (!boxAndRound(typeA, typeB)) return false;
    // The algorithm was made by this create function (the engine never replaces one), with its
    // solver and perturbation count.
    const btConvexConvexAlgorithm::CreateFunc* create = convexCreateFunc(typeA, typeB);
    if (!create || create->m_numPerturbationIterations != 0) return false;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    if (manifolds_.size() != 1) return false;
    Query& query = queries_.emplace_back();
    query.algorithm = pair.m_algorithm;
    query.a = a;
    query.b = b;
    query.manifold = manifolds_[0];
    query.shapeA = static_cast<const btConvexShape*>(shapeA);
    query.shapeB = static_cast<const btConvexShape*>(shapeB);
    query.depthSolver = create->m_pdSolver;
    query.poseA = a->getWorldTransform();
    query.poseB = b->getWorldTransform();
    const btScalar closestPointThreshold = 0.f;  // a new btManifoldResult's
    btScalar reach = query.shapeA->getMargin() + query.shapeB->getMargin();
    reach = reach + query.manifold->getContactBreakingThreshold();
    reach = reach + closestPointThreshold;
    query.maxDistanceSquared = reach * reach;
    query.points = 0;
    query.redo = false;
    return true;
}

// The convex algorithm's create function for these shape types, or null when another kind makes
// their algorithms or when it gives them a penetration solver other than Bullet's GJK-EPA one,
// which keeps no state (the workers run it). The dispatcher's table rarely changes: the last
// answer is kept.
const btConvexConvexAlgorithm::CreateFunc* BulletPairDispatcher::convexCreateFunc(int typeA, int typeB) {
    btCollisionAlgorithmCreateFunc* create = m_doubleDispatchContactPoints[typeA][typeB];
    if (create != lastCreate_) {
        lastCreate_ = create;
        const auto* convex = dynamic_cast<const btConvexConvexAlgorithm::CreateFunc*>(create);
        const bool statelessSolver = convex && convex->m_pdSolver &&
                                     typeid(*convex->m_pdSolver) == typeid(btGjkEpaPenetrationDepthSolver);
        lastConvexCreate_ = statelessSolver ? convex : nullptr;
    }
    return lastConvexCreate_;
}

// On a worker: GJK between the two shapes, as the algorithm runs it.
void BulletPairDispatcher::runQuery(Query& query) {
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector detector(query.shapeA, query.shapeB, &simplex, query.depthSolver);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = query.poseA;
    input.m_transformB = query.poseB;
    input.m_maximumDistanceSquared = query.maxDistanceSquared;
    Recorder recorder(query);
    detector.getClosestPoints(input, recorder, nullptr);
}

// On this thread: what the algorithm does with the points GJK found.
void BulletPairDispatcher::applyQuery(const Query& query, const btDispatcherInfo& info) {
    const btCollisionObjectWrapper wrapA(nullptr, query.shapeA, query.a, query.a->getWorldTransform(), -1,
                                         -1);
    const btCollisionObjectWrapper wrapB(nullptr, query.shapeB, query.b, query.b->getWorldTransform(), -1,
                                         -1);
    btManifoldResult result(&wrapA, &wrapB);
    if (query.redo) {
        query.algorithm->processCollision(&wrapA, &wrapB, info, &result);
        return;
    }
    result.setPersistentManifold(query.manifold);
    for (int p = 0; p < query.points; ++p)
        result.addContactPoint(query.normal[p], query.position[p], query.depth[p]);
    result.refreshContactPoints();
}

}  // namespace engine
