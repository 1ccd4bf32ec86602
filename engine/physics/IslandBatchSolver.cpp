#include "engine/physics/IslandBatchSolver.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

// Why batches can be solved at the same time and still end as Bullet's single solver ends them
// (Bullet 3.24, built without BT_THREADSAFE, as Debian ships it):
// - The batches are Bullet's: its island manager builds and walks the islands, and this callback
//   gathers them by the rule of btDiscreteDynamicsWorld's own (below). Regrouping would change
//   results: a solve stops iterating early on its whole batch's residual.
// - Solving changes no activation state, so gathering every batch first and solving afterwards
//   walks the same islands as solving each batch as it closes.
// - A dynamic body is in one island, and every manifold of an island joins its bodies to each
//   other or to static and kinematic objects (a contact between two dynamic bodies unites their
//   islands). solveGroup writes only the dynamic bodies it is given (velocities, pose, companion
//   id) and its manifolds' points (applied impulses). A static object gets the solver's shared
//   fixed body and is only read.
// - A kinematic body is written by every batch that touches it (its companion id, and its
//   velocity and pose written back): batches touching one are solved one after another, in
//   Bullet's order, on one thread.
// - The solver's only global, gNumSplitImpulseRecoveries, is a plain int it increments for every
//   contact row solved with split impulse. Only batches with a point deep enough for a split
//   impulse can reach it: they too are solved on that one thread, so the count stays exact.
// - A solver keeps nothing from one solveGroup to the next that enters the results, except its
//   random seed, which moves only in SOLVER_RANDMIZE_ORDER mode (left to Bullet, see canSolve)
//   and the row functions of its mode (compared with the world's solver's, see sameRowSolvers).

IslandBatchSolver::IslandBatchSolver() = default;

IslandBatchSolver::~IslandBatchSolver() = default;

WorkerPool& IslandBatchSolver::pool() {
    if (!pool_) setWorkerPool(WorkerPool::shared());
    return *pool_;
}

void IslandBatchSolver::setWorkerPool(WorkerPool& pool) {
    pool_ = &pool;
    solvers_.clear();
    for (unsigned i = 0; i <= pool.workers(); ++i)
        solvers_.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
    primedMode_ = -1;
}

// Left to Bullet: joints (a joint can raise the iterations of its whole batch, breaks by
// writing itself off, and the engine makes none), a world that does not split islands (one
// batch), a random row order (the seed moves through the batches in order), and any solver but
// Bullet's sequential impulse one.
bool IslandBatchSolver::canSolve(btDiscreteDynamicsWorld& world, const btContactSolverInfo& info) {
    const btConstraintSolver* solver = world.getConstraintSolver();
    return world.getNumConstraints() == 0 && world.getSimulationIslandManager()->getSplitIslands() &&
           (info.m_solverMode & SOLVER_RANDMIZE_ORDER) == 0 && solver &&
           typeid(*solver) == typeid(btSequentialImpulseConstraintSolver);
}

void IslandBatchSolver::solve(btDiscreteDynamicsWorld& world, const btContactSolverInfo& info) {
    info_ = &info;
    dispatcher_ = world.getDispatcher();
    debugDrawer_ = world.getDebugDrawer();
    bodies_.clear();
    manifolds_.clear();
    batches_.clear();
    openBody_ = openManifold_ = 0;
    auto& worldSolver = static_cast<btSequentialImpulseConstraintSolver&>(*world.getConstraintSolver());
    worldSolver.prepareSolve(world.getNumCollisionObjects(), dispatcher_->getNumManifolds());
    world.getSimulationIslandManager()->buildAndProcessIslands(dispatcher_, &world, this);
    closeBatch();  // Bullet solves what was gathered last once the islands are done
    if (batches_.size() >= 2 && pool().workers() > 0 && planTasks() && sameRowSolvers(worldSolver))
        solveShared();
    else
        solveOnOwnSolver(worldSolver);
    worldSolver.allSolved(info, debugDrawer_);
}

// Bullet's island callback: without island splitting (islandId < 0) all is one batch; with a
// batch size of 1 or less each island is solved alone; else islands gather until their
// manifolds (and joints, of which there are none here) outnumber the batch size.
void IslandBatchSolver::processIsland(btCollisionObject** bodies, int bodyCount,
                                      btPersistentManifold** manifolds, int manifoldCount, int islandId) {
    bodies_.insert(bodies_.end(), bodies, bodies + bodyCount);
    manifolds_.insert(manifolds_.end(), manifolds, manifolds + manifoldCount);
    const int gathered = static_cast<int>(manifolds_.size()) - openManifold_;
    if (islandId < 0 || info_->m_minimumSolverBatchSize <= 1 || gathered > info_->m_minimumSolverBatchSize)
        closeBatch();
}

// The tasks of a shared solve: each batch that shares nothing on its own, and all the exclusive
// ones together, first (they may be the longest task). True when there are two or more.
bool IslandBatchSolver::planTasks() {
    tasks_.clear();
    bool exclusive = false;
    for (size_t i = 0; i < batches_.size(); ++i) {
        batches_[i].exclusive = touchesShared(batches_[i]);
        if (batches_[i].exclusive)
            exclusive = true;
        else
            tasks_.push_back(static_cast<int>(i));
    }
    if (exclusive) tasks_.insert(tasks_.begin(), -1);
    return tasks_.size() >= 2;
}

// An empty batch is not kept: solving nothing changes nothing.
void IslandBatchSolver::closeBatch() {
    const int bodyEnd = static_cast<int>(bodies_.size()), manifoldEnd = static_cast<int>(manifolds_.size());
    if (bodyEnd == openBody_ && manifoldEnd == openManifold_) return;
    batches_.push_back({openBody_, bodyEnd - openBody_, openManifold_, manifoldEnd - openManifold_, false});
    openBody_ = bodyEnd;
    openManifold_ = manifoldEnd;
}

// A kinematic body in the batch, or a point the solver would give a split impulse (the test of
// setupContactConstraint: split impulse on, and the point's penetration not above the
// threshold, NaN included).
bool IslandBatchSolver::touchesShared(const Batch& batch) const {
    for (int m = batch.firstManifold; m < batch.firstManifold + batch.manifoldCount; ++m) {
        const btPersistentManifold& manifold = *manifolds_[static_cast<size_t>(m)];
        if (manifold.getBody0()->isKinematicObject() || manifold.getBody1()->isKinematicObject()) return true;
        if (!info_->m_splitImpulse) continue;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btScalar penetration = manifold.getContactPoint(p).getDistance() + info_->m_linearSlop;
            if (!(penetration > info_->m_splitImpulsePenetrationThreshold)) return true;
        }
    }
    return false;
}

void IslandBatchSolver::solveOnOwnSolver(btSequentialImpulseConstraintSolver& solver) {
    for (const Batch& batch : batches_) solveBatch(batch, solver);
}

// The row functions a solver uses are set by its mode when the mode changes, and can be set by
// hand: the pool's solvers must use the world solver's. An empty solve sets them up for a mode.
bool IslandBatchSolver::sameRowSolvers(btSequentialImpulseConstraintSolver& worldSolver) {
    if (primedMode_ != info_->m_solverMode) {
        for (auto& solver : solvers_)
            solver->solveGroup(nullptr, 0, nullptr, 0, nullptr, 0, *info_, nullptr, nullptr);
        primedMode_ = info_->m_solverMode;
    }
    btSequentialImpulseConstraintSolver& pooled = *solvers_.front();
    return worldSolver.getActiveConstraintRowSolverGeneric() ==
               pooled.getActiveConstraintRowSolverGeneric() &&
           worldSolver.getActiveConstraintRowSolverLowerLimit() ==
               pooled.getActiveConstraintRowSolverLowerLimit();
}

// One chunk per thread, each with its own solver, taking tasks until none is left.
void IslandBatchSolver::solveShared() {
    nextTask_.store(0, std::memory_order_relaxed);
    const size_t runners = std::min(solvers_.size(), tasks_.size());
    pool_->forEachChunk(runners, 1, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) runTasks(*solvers_[i]);
    });
    ++sharedSteps_;
}

void IslandBatchSolver::runTasks(btSequentialImpulseConstraintSolver& solver) {
    for (size_t t = nextTask_.fetch_add(1, std::memory_order_relaxed); t < tasks_.size();
         t = nextTask_.fetch_add(1, std::memory_order_relaxed)) {
        if (tasks_[t] >= 0) {
            solveBatch(batches_[static_cast<size_t>(tasks_[t])], solver);
            continue;
        }
        for (const Batch& batch : batches_)
            if (batch.exclusive) solveBatch(batch, solver);
    }
}

void IslandBatchSolver::solveBatch(const Batch& batch, btSequentialImpulseConstraintSolver& solver) {
    btCollisionObject** bodies = batch.bodyCount ? &bodies_[static_cast<size_t>(batch.firstBody)] : nullptr;
    btPersistentManifold** manifolds =
        batch.manifoldCount ? &manifolds_[static_cast<size_t>(batch.firstManifold)] : nullptr;
    solver.solveGroup(bodies, batch.bodyCount, manifolds, batch.manifoldCount, nullptr, 0, *info_,
                      debugDrawer_, dispatcher_);
}

}  // namespace engine
