#pragma once
// Solves a step's simulation islands in the batches Bullet's own world makes, spread over the
// worker pool when there are several. Included by physics sources only.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/WorkerPool.h"

namespace engine {

/// Gathers the islands of a step into exactly the batches btDiscreteDynamicsWorld's island
/// callback would hand its solver, in the same order, then solves them: on the world's own
/// solver one after another when there is only one to solve, else over a worker pool, each
/// thread with a solver of its own. Every body, velocity and contact ends as in Bullet's world.
class IslandBatchSolver : public btSimulationIslandManager::IslandCallback {
  public:
    IslandBatchSolver();
    ~IslandBatchSolver() override;
    IslandBatchSolver(const IslandBatchSolver&) = delete;
    IslandBatchSolver& operator=(const IslandBatchSolver&) = delete;

    /// The pool later steps share their batches out on (default: WorkerPool::shared(), taken at
    /// the first step with two batches); makes one solver per thread at once.
    void setWorkerPool(WorkerPool& pool);

    /// Whether the world's step can be solved here with Bullet's results; if not, Bullet's own
    /// solveConstraints must do it.
    static bool canSolve(btDiscreteDynamicsWorld& world, const btContactSolverInfo& info);

    /// Builds the step's islands with the world's island manager, gathers and solves them.
    void solve(btDiscreteDynamicsWorld& world, const btContactSolverInfo& info);

    /// Steps whose batches were shared out on the pool so far.
    std::uint64_t sharedSteps() const { return sharedSteps_; }

  private:
    // A run of bodies_ and manifolds_ that Bullet solves with one solveGroup call.
    struct Batch {
        int firstBody, bodyCount, firstManifold, manifoldCount;
        bool exclusive;  ///< touches something other batches may touch too (see solve)
    };

    WorkerPool& pool();
    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int islandId) override;
    void closeBatch();
    bool planTasks();
    bool touchesShared(const Batch& batch) const;
    void solveOnOwnSolver(btSequentialImpulseConstraintSolver& solver);
    bool sameRowSolvers(btSequentialImpulseConstraintSolver& worldSolver);
    void solveShared();
    void runTasks(btSequentialImpulseConstraintSolver& solver);
    void solveBatch(const Batch& batch, btSequentialImpulseConstraintSolver& solver);

    WorkerPool* pool_ = nullptr;
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> solvers_;  ///< one per thread
    int primedMode_ = -1;  ///< the solver mode solvers_ were last set up for

    // This step's batches, and what they are solved with.
    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
    std::vector<Batch> batches_;
    std::vector<int> tasks_;  ///< batches solved on their own; -1 for all the exclusive ones
    const btContactSolverInfo* info_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    btIDebugDraw* debugDrawer_ = nullptr;
    int openBody_ = 0, openManifold_ = 0;  ///< where the batch being gathered starts
    std::atomic<std::size_t> nextTask_{0};
    std::uint64_t sharedSteps_ = 0;
};

}  // namespace engine
