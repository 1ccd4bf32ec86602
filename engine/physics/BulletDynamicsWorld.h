#pragma once
// Bullet's dynamics world, trimmed of per-step work the engine never asks for. Included by
// physics sources only.

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/IslandBatchSolver.h"

namespace engine {

/// A btDiscreteDynamicsWorld that skips work whose result is unused or already there: the
/// predictive contacts of continuous collision while no body sweeps ahead, and the motion
/// prediction of a sleeping body that was already predicted asleep. It keeps that mark in each
/// rigid body's user index 2. It solves the step's islands over a worker pool when they make
/// several of Bullet's batches, with Bullet's results.
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The pool the islands are solved on (default: WorkerPool::shared()).
    void setWorkerPool(WorkerPool& pool) { islandSolver_.setWorkerPool(pool); }
    /// Steps whose islands were shared out on the pool so far.
    std::uint64_t sharedSolveSteps() const { return islandSolver_.sharedSteps(); }

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

  private:
    IslandBatchSolver islandSolver_;
};

}  // namespace engine
