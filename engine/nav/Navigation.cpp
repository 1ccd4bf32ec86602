#include "engine/nav/Navigation.h"

#include <algorithm>
#include <bit>
#include <thread>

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

// Where a walking agent's upkeep stands in a frame whose upkeep is shared.
enum UpkeepState : std::uint8_t { kUpkeepToDo, kUpkeepTaken, kUpkeepWalks, kUpkeepStands };

}  // namespace

Navigation::Navigation() : mesh_(std::make_unique<NavMesh>()), pool_(&WorkerPool::shared()) {}

Navigation::~Navigation() {
    for (NavMeshAgent* a : agents_) a->navigation_ = nullptr;
    for (NavMeshObstacle* o : obstacles_) o->navigation_ = nullptr;
}

void Navigation::setWorkerPool(WorkerPool& pool, UpkeepSharing sharing) {
    pool_ = &pool;
    sharing_ = sharing;
    lanesMadeFor_ = nullptr;
}

// One query lane for each thread a shared job runs on, made the first time the mesh's frame
// shares (after a new pool, again): a lane is a Detour query with its own node pools, and most
// scenes never share, so a scene's load does not make them.
bool Navigation::haveLanes() {
    const std::size_t lanes = std::min<std::size_t>(std::size_t{pool_->workers()} + 1, kMaxLanes);
    if (mesh_->lanes() != lanes && lanesMadeFor_ != mesh_.get()) {
        lanesMadeFor_ = mesh_.get();  // once: lanes the system refused are not asked for every frame
        mesh_->setLanes(lanes);
        freeLanes_.store(lanes == kMaxLanes ? ~0u : (1u << lanes) - 1u);
    }
    return mesh_->lanes() == lanes;
}

bool Navigation::build(World& world) {
    mesh_ = std::make_unique<NavMesh>();
    lanesMadeFor_ = nullptr;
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
    lanesMadeFor_ = nullptr;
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
    if (canShareUpkeep() && haveLanes())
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

// True when every walking agent's way upkeep can run apart from the walks (before them, or on
// another thread while they run), with the results of advanceInTurn() to the bit. A walk writes its
// own agent (and its walls), the avoidance's notes and its own object's transform; an upkeep reads
// its own agent, the transforms from its object up (plain reads that fill no cache) and the mesh
// (which no walk changes), and writes its own agent. The two meet only when an agent's object is
// another agent's too, or lies below another agent's, whose walk moves it, or when the upkeep moves its
// agent, which the others' steering reads: the object was moved since the agent placed it, or the mesh
// changed since its corridor was checked. Those frames run in turn.
bool Navigation::canShareUpkeep() const {
    if (walking_.size() < kShareUpkeepFrom || pool_->workers() == 0) return false;
    if (sharing_ == UpkeepSharing::WhenWorkersAwake && !pool_->workersAwake()) return false;
    return std::all_of(walking_.begin(), walking_.end(), [](const NavMeshAgent* agent) {
        return agent->upkeepKeepsItsPlace() && !agent->ridesWithAnotherAgent();
    });
}

// The agents' way upkeep over the pool's threads while this thread walks them in turn, as
// advanceInTurn() does, each as soon as its upkeep is done: by a worker that took it first, or
// else by this thread. What runs at once touches different things: an upkeep writes its own
// agent's path (corridor, corners, plan state) and reads where the agents stand, which the walks
// write (and no upkeep here does, canShareUpkeep() saw to it); a walk reads where the others stand
// and writes its own agent, its own object and the avoidance. Each thread queries through a lane
// of its own, this one through the mesh's own query: Detour's query objects keep node pools that
// each search clears and reuses, while its lookups in the mesh (dtNavMesh's const readers) write
// nothing in it. The mesh changes only in syncObstacles, on this thread, before the job.
void Navigation::advanceSharingUpkeep(float dt) {
    const size_t count = walking_.size();
    if (upkeepCapacity_ < count) {
        upkeep_ = std::make_unique<std::atomic<std::uint8_t>[]>(count);
        upkeepCapacity_ = count;
    }
    for (size_t i = 0; i < count; ++i) upkeep_[i].store(kUpkeepToDo, std::memory_order_relaxed);
    const std::thread::id caller = std::this_thread::get_id();
    bool walked = false;  // read and written by the calling thread alone
    pool_->forEachChunk(count, 1, [&](size_t index, size_t) {
        if (std::this_thread::get_id() == caller && !walked) {
            walked = true;
            walkAfterUpkeep(dt);
            return;
        }
        const std::size_t lane = takeLane();
        upkeepIfFree(index, mesh_->lane(lane), dt);
        giveBackLane(lane);
    });
    if (!walked) walkAfterUpkeep(dt);  // the workers took every chunk before this thread came
    ++sharedUpkeepFrames_;
}

// Walks the agents in turn, each once its upkeep is done (doing it here when no worker took it).
void Navigation::walkAfterUpkeep(float dt) {
    for (size_t i = 0; i < walking_.size(); ++i) {
        upkeepIfFree(i, mesh_->query(), dt);
        std::uint8_t state = upkeep_[i].load(std::memory_order_acquire);
        for (; state == kUpkeepTaken; state = upkeep_[i].load(std::memory_order_acquire))
            std::this_thread::yield();
        if (state == kUpkeepWalks) walking_[i]->walk(*mesh_, dt, avoidance_, walking_);
        avoidance_.moved(i);
    }
}

// Keeps the index-th walking agent's way up to date, unless another thread took it first.
void Navigation::upkeepIfFree(size_t index, const NavMeshQuery& query, float dt) {
    std::uint8_t toDo = kUpkeepToDo;
    if (!upkeep_[index].compare_exchange_strong(toDo, kUpkeepTaken, std::memory_order_relaxed)) return;
    const bool onMesh = walking_[index]->keepWayUpToDate(query, dt);
    upkeep_[index].store(onMesh ? kUpkeepWalks : kUpkeepStands, std::memory_order_release);
}

// A lane no other thread holds: there are as many as the threads a job runs on.
std::size_t Navigation::takeLane() {
    std::uint32_t free = freeLanes_.load(std::memory_order_relaxed);
    for (;;) {
        if (free == 0) {
            std::this_thread::yield();
            free = freeLanes_.load(std::memory_order_relaxed);
            continue;
        }
        const auto lane = static_cast<std::size_t>(std::countr_zero(free));
        if (freeLanes_.compare_exchange_weak(free, free & ~(1u << lane), std::memory_order_acquire,
                                             std::memory_order_relaxed))
            return lane;
    }
}

void Navigation::giveBackLane(std::size_t lane) {
    freeLanes_.fetch_or(1u << lane, std::memory_order_release);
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
