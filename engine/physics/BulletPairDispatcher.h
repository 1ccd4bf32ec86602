#pragma once
// Bullet's collision dispatcher, with the distance queries of a step's pairs of a box and a
// sphere or capsule run on a worker pool. Included by physics sources only.

#include <vector>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace engine {

class WorkerPool;

/// A btCollisionDispatcher whose dispatchAllCollisionPairs ends exactly as Bullet's own: every
/// manifold, the manifold list's order and the pools' use stay what Bullet's loop makes them.
/// For a pair of a box and a round shape that already has its manifold, the distance query
/// (GJK, most of a step's narrow phase) runs on the pool into a slot of its own, and this thread
/// then adds the point found to the manifold, as Bullet's algorithm would: the manifolds never
/// leave this core, whose solver reads them next. Every other pair runs first, in pair order.
class BulletPairDispatcher : public btCollisionDispatcher {
  public:
    explicit BulletPairDispatcher(btCollisionConfiguration* configuration);

    /// The pool the queries share (default: WorkerPool::shared(), whose threads start at its first
    /// shared job, so small scenes start none).
    void setWorkerPool(WorkerPool& pool) { pool_ = &pool; }
    /// Steps with fewer overlapping pairs than this run Bullet's own loop. On four threads, spheres
    /// rolling on boxes saved 1 to 2 us of a 37 us step at 22 pairs, 3 to 5 of 57 at 41 and 8 to 12
    /// of 99 at 81; below this the gain is too small to wake the pool's threads for, which then
    /// spin a while (the shipped scenes, with a few bodies, stay on Bullet's loop).
    static constexpr int kMinParallelPairs = 64;
    /// Queries one chunk of the pool's job runs.
    static constexpr int kPairsPerChunk = 8;

    /// Queries handed to the pool since this dispatcher was made, including those of steps with
    /// too few to share, which the pool runs on this thread (for tests and benchmarks).
    long sharedPairs() const { return sharedPairs_; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

  private:
    /// A pair whose distance query runs on the pool: all it reads, and what the query reports.
    struct Query {
        btCollisionAlgorithm* algorithm;
        const btCollisionObject* a;
        const btCollisionObject* b;
        btPersistentManifold* manifold;
        const btConvexShape* shapeA;
        const btConvexShape* shapeB;
        btConvexPenetrationDepthSolver* depthSolver;
        btTransform poseA, poseB;
        btScalar maxDistanceSquared;
        // The points the query reported; more than fit, or anything else, and this thread
        // runs the pair's own algorithm instead.
        static constexpr int kMaxPoints = 2;
        int points;
        bool redo;
        btVector3 normal[kMaxPoints], position[kMaxPoints];
        btScalar depth[kMaxPoints];
    };
    struct Recorder;

    bool canShare(const btOverlappingPairCache* pairCache, const btDispatcherInfo& info);
    bool queueQuery(btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b);
    const btConvexConvexAlgorithm::CreateFunc* convexCreateFunc(int typeA, int typeB);
    static void runQuery(Query& query);
    static void applyQuery(const Query& query, const btDispatcherInfo& info);

    WorkerPool* pool_;
    long sharedPairs_ = 0;
    std::vector<Query> queries_;  ///< this step's queries; reused every step
    btManifoldArray manifolds_;   ///< scratch for an algorithm's manifolds
    const btCollisionAlgorithmCreateFunc* lastCreate_ = nullptr;
    const btConvexConvexAlgorithm::CreateFunc* lastConvexCreate_ = nullptr;
};

}  // namespace engine
