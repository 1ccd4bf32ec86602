#pragma once
// Bullet's collision dispatcher, running the narrow phase of pairs that touch nothing shared on a
// worker pool. Included by physics sources only.

#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

class WorkerPool;

/// A btCollisionDispatcher whose dispatchAllCollisionPairs ends exactly as Bullet's own: every
/// manifold, the manifold list's order and the pools' use stay what Bullet's loop makes them.
/// Pairs that only update a manifold they already have (convex primitives of the kinds the
/// engine makes) run on the pool; everything else runs first, alone and in pair order.
class BulletPairDispatcher : public btCollisionDispatcher {
  public:
    explicit BulletPairDispatcher(btCollisionConfiguration* configuration);

    /// The pool the pairs share (default: WorkerPool::shared(), taken at the first large step).
    void setWorkerPool(WorkerPool& pool) { pool_ = &pool; }
    /// Fewer overlapping pairs than this run Bullet's own loop: spheres resting on boxes broke even
    /// at about 30 to 40 pairs on four threads and ran a quarter faster at 80.
    static constexpr int kMinParallelPairs = 64;
    /// Pairs one chunk of the pool's job runs.
    static constexpr int kPairsPerChunk = 16;

    /// Pairs run on the pool since this dispatcher was made (for tests and benchmarks).
    long sharedPairs() const { return sharedPairs_; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

  private:
    WorkerPool& pool();
    bool canShare(const btOverlappingPairCache* pairCache, const btDispatcherInfo& info);
    bool runsOnPool(btBroadphasePair& pair);
    void collide(btBroadphasePair& pair, const btDispatcherInfo& info) const;

    WorkerPool* pool_ = nullptr;
    long sharedPairs_ = 0;
    std::vector<btBroadphasePair*> shared_;  ///< this step's pairs for the pool; reused every step
    btManifoldArray manifolds_;              ///< scratch for an algorithm's manifolds
};

}  // namespace engine
