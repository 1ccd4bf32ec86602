#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// True when the collider's object or one above it is a movable obstacle.
bool isMovable(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<NavMeshObstacle>()) return true;
    return false;
}

// True for the colliders a surface's mesh is built from: solid, still, and part of the level.
bool isLevelGeometry(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isTrigger && !c.attachedRigidbody() &&
           !dynamic_cast<const CharacterController*>(&c) && !isMovable(c);
}

// The collider's box (the bounding box for round shapes) in world space.
void addBox(const Collider& c, LevelBoxes& boxes) {
    const Transform& t = c.transform();
    const Vec3 half = c.halfExtents();
    LevelBoxes::Corners corner;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        corner[static_cast<size_t>(i)] = t.transformPoint(c.center + half * sign);
    }
    boxes.add(corner, t.transformPoint(c.center));
}

NavMeshSettings settingsOf(const NavMeshSurface& s) {
    return {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight};
}

// Chunks of agents a job is cut into per thread that runs it: a few, so that a thread whose
// agents plan whole paths does not keep the others waiting.
constexpr std::size_t kChunksPerThread = 2;

}  // namespace

Navigation::Navigation() : mesh_(std::make_unique<NavMesh>()), pool_(&WorkerPool::shared()) {}

Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) a->navigation_ = nullptr;
    for (NavMeshObstacle* o : obstacles_) o->navigation_ = nullptr;
}

void Navigation::setWorkerPool(WorkerPool& pool) {
    pool_ = &pool;
    mesh_->setLanes(lanesFor(pool));
}

// One query lane per chunk of a shared job; none when nothing is shared.
std::size_t Navigation::lanesFor(const WorkerPool& pool) const {
    return pool.workers() == 0 ? 0 : (pool.workers() + 1) * kChunksPerThread;
}

bool Navigation::build(World& world) {
    mesh_ = std::make_unique<NavMesh>();
    mesh_->setLanes(lanesFor(*pool_));
    ++meshChanges_;
    leftCuts_.clear();
    for (NavMeshObstacle* o : obstacles_) o->forget();
    vertices_.clear();
    triangles_.clear();
    const std::vector<NavMeshSurface*> surfaces = world.findAll<NavMeshSurface>();
    if (surfaces.empty()) return false;
    boxes_.clear();
    for (Collider* c : world.findAll<Collider>()) {
        if (!isLevelGeometry(*c)) continue;
        const bool inSurface = std::any_of(surfaces.begin(), surfaces.end(), [c](const NavMeshSurface* s) {
            return s->isActiveAndEnabled() && c->transform().isChildOf(s->transform());
        });
        if (inSurface) addBox(*c, boxes_);
    }
    std::string error;
    settings_ = settingsOf(*surfaces.front());
    boxes_.write(settings_.cellSize, true, vertices_, triangles_);
    if (!mesh_->build(vertices_, triangles_, settings_, error, layerFolder_)) {
        Log::write("navigation mesh of scene " + std::to_string(world.sceneIndex()) + " not built: " + error);
        return false;
    }
    return true;
}

void Navigation::onSceneAwake(World& world) {
    build(world);
}

void Navigation::onSceneUnload(World&) {
    mesh_ = std::make_unique<NavMesh>();
    ++meshChanges_;
    leftCuts_.clear();
    for (NavMeshObstacle* o : obstacles_) o->forget();
}

void Navigation::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterUpdate || !mesh_->ready()) return;
    syncObstacles();
    // The agents that walk this frame, found once: nothing they do while walking changes that.
    walking_.clear();
    for (NavMeshAgent* agent : agents_)
        if (agent->isActiveAndEnabled()) walking_.push_back(agent);
    const float dt = world.time().deltaTime;
    avoidance_.track(walking_);
    if (canShareUpkeep())
        advanceSharingUpkeep(dt);
    else
        advanceInTurn(dt);
    avoidance_.separate(walking_, *mesh_);
}

// Each agent keeps its way up to date and walks, one after another: each steers around where
// the ones before it now stand.
void Navigation::advanceInTurn(float dt) {
    for (size_t i = 0; i < walking_.size(); ++i) {
        walking_[i]->advance(*mesh_, dt, avoidance_, walking_);
        avoidance_.moved(i);
    }
}

// True when every walking agent's way upkeep can run before any of them walks, with the results
// of advanceInTurn() to the bit. A walk writes its own agent (and its walls), the avoidance's
// notes and its own object's transform; an upkeep reads its own agent, the transforms from its
// object up (plain reads that fill no cache) and the mesh (which no walk changes), and writes its
// own agent. The two meet only when an agent's object lies below another agent's, whose walk
// moves it, or when the upkeep moves its agent, which the others' steering reads: the object was
// moved since the agent placed it, or the mesh changed since its corridor was checked. Those
// frames run in turn.
bool Navigation::canShareUpkeep() const {
    if (walking_.size() < kShareUpkeepFrom || pool_->workers() == 0 || mesh_->lanes() == 0) return false;
    return std::all_of(walking_.begin(), walking_.end(), [](const NavMeshAgent* agent) {
        return agent->upkeepKeepsItsPlace() && !agent->belowAnAgent();
    });
}

// The agents' way upkeep over the pool's threads, then their walks in turn on this thread, as
// advanceInTurn() does them. A chunk writes only its own agents and their bytes of upkept_, and
// queries through a lane of its own: Detour's query objects keep node pools that each search
// clears and reuses, while its lookups in the mesh (dtNavMesh's const readers) write nothing.
// The mesh changes only in syncObstacles, on this thread, before the job.
void Navigation::advanceSharingUpkeep(float dt) {
    const size_t count = walking_.size();
    upkept_.resize(count);
    const size_t chunk = (count + mesh_->lanes() - 1) / mesh_->lanes();
    pool_->forEachChunk(count, chunk, [this, chunk, dt](size_t begin, size_t end) {
        const NavMeshQuery& lane = mesh_->lane(begin / chunk);
        for (size_t i = begin; i < end; ++i) upkept_[i] = walking_[i]->keepWayUpToDate(lane, dt) ? 1 : 0;
    });
    for (size_t i = 0; i < count; ++i) {
        if (upkept_[i]) walking_[i]->walk(*mesh_, dt, avoidance_, walking_);
        avoidance_.moved(i);
    }
    ++sharedUpkeepFrames_;
}

// Cuts each obstacle where it stands now and rebuilds the tiles that changed.
void Navigation::syncObstacles() {
    // Cuts of obstacles that went while the tile cache was full go as soon as it takes them.
    bool changed =
        std::erase_if(leftCuts_, [this](unsigned int cut) { return mesh_->removeObstacle(cut); }) > 0;
    for (NavMeshObstacle* o : obstacles_)
        changed |= o->sync(*mesh_, settings_.agentRadius, settings_.maxClimb);
    if (!changed && !pendingTiles_) return;
    pendingTiles_ = mesh_->updateObstacles();
    ++meshChanges_;
    // A way may have opened or closed anywhere: every agent plans its way afresh.
    for (NavMeshAgent* agent : agents_) agent->replanSoon();
}

void Navigation::addAgent(NavMeshAgent& agent) {
    if (agent.navigation_ == this) return;
    agent.navigation_ = this;
    agents_.push_back(&agent);
}

void Navigation::addObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.navigation_ == this) return;
    obstacle.navigation_ = this;
    obstacles_.push_back(&obstacle);
}

void Navigation::removeObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.navigation_ != this) return;
    if (obstacle.handle_ && !mesh_->removeObstacle(obstacle.handle_)) leftCuts_.push_back(obstacle.handle_);
    obstacle.forget();
    pendingTiles_ = true;
    std::erase(obstacles_, &obstacle);
    obstacle.navigation_ = nullptr;
}

void Navigation::removeAgent(NavMeshAgent& agent) {
    if (agent.navigation_ != this) return;
    std::erase(agents_, &agent);
    std::erase(walking_, &agent);
    agent.navigation_ = nullptr;
}

}  // namespace engine
