#pragma once
// The navigation service: builds the scene's navigation mesh at load and walks the agents.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/AgentAvoidance.h"
#include "engine/nav/LevelBoxes.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class WorkerPool;

/// Builds a mesh from the scene's NavMeshSurface geometry after the scene's awake() steps, and
/// moves every active agent in the AfterUpdate phase: first the movable obstacles are cut where
/// they stand (their tiles rebuilt), then each agent steers clear of the others near it, then
/// agents that still overlap are pushed apart. With many agents walking, a worker pool's threads
/// keep their paths up to date while this thread walks them in turn, with the same results to
/// the bit. Add it with world.addSystem.
class Navigation : public System {
  public:
    Navigation();
    ~Navigation() override;

    /// The current mesh (not ready when the scene has no surface).
    const NavMesh& mesh() const { return *mesh_; }
    /// Builds the mesh from the surfaces of the World's scene now; false (and a log line) on failure.
    bool build(World& world);
    /// Where build() looks for layers baked for the scene's triangles (empty, the default: nowhere,
    /// they are voxelised).
    void setLayerFolder(std::filesystem::path folder) { layerFolder_ = std::move(folder); }
    /// The walkable triangles and the settings of the last build: the key of its layers.
    const std::vector<float>& levelVertices() const { return vertices_; }
    const std::vector<int>& levelTriangles() const { return triangles_; }
    const NavMeshSettings& settings() const { return settings_; }
    /// Counts the changes of the mesh (built, dropped, tiles rebuilt): polygons can only have
    /// gone since an agent last looked when this moved on.
    std::uint64_t meshChanges() const { return meshChanges_; }

    /// When the agents' path upkeep is shared over the pool (in frames where that is exact).
    enum class UpkeepSharing {
        /// Only while the pool's workers are awake (another job just ran, as physics' does in a
        /// busy frame): a job that must wake them waits for them longer than the upkeep takes.
        WhenWorkersAwake,
        /// Every such frame, waking the workers if need be (for tests).
        Always,
    };
    /// The threads that share the agents' path upkeep (WorkerPool::shared() unless set; one
    /// without workers keeps it all on the calling thread). The pool must outlive its use here.
    void setWorkerPool(WorkerPool& pool, UpkeepSharing sharing = UpkeepSharing::WhenWorkersAwake);
    /// From this many walking agents on, their path upkeep is shared over the pool's threads
    /// (in nw_bench_nav's crowd, 8 agents shared take as long as in turn, 12 a fifth less).
    static constexpr std::size_t kShareUpkeepFrom = 12;
    /// Frames whose path upkeep was shared over the pool (the rest ran agent after agent).
    std::uint64_t sharedUpkeepFrames() const { return sharedUpkeepFrames_; }

    PhaseSet phases() const override { return phaseBit(FramePhase::AfterUpdate); }
    void onPhase(FramePhase phase, World& world) override;
    void onSceneAwake(World& world) override;
    void onSceneUnload(World& world) override;

    // Membership, called by the agents.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);

  private:
    void syncObstacles();
    bool canShareUpkeep() const;
    void advanceInTurn(float dt);
    void advanceSharingUpkeep(float dt);
    void walkAfterUpkeep(float dt);
    void upkeepIfFree(std::size_t index, const NavMeshQuery& query, float dt);
    std::size_t takeLane();
    void giveBackLane(std::size_t lane);
    bool haveLanes();

    std::unique_ptr<NavMesh> mesh_;
    AgentAvoidance avoidance_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> walking_;  ///< the active agents of this frame
    WorkerPool* pool_;
    UpkeepSharing sharing_ = UpkeepSharing::WhenWorkersAwake;
    // Per walking agent, in a frame whose upkeep is shared: where its upkeep stands.
    std::unique_ptr<std::atomic<std::uint8_t>[]> upkeep_;
    std::size_t upkeepCapacity_ = 0;
    static constexpr std::size_t kMaxLanes = 32;
    std::atomic<std::uint32_t> freeLanes_{0};  ///< one bit per query lane no thread holds
    const NavMesh* lanesMadeFor_ = nullptr;    ///< the mesh whose lanes were last made
    std::uint64_t sharedUpkeepFrames_ = 0;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<unsigned int> leftCuts_;  ///< cuts of removed obstacles the tile cache still holds
    NavMeshSettings settings_;
    bool pendingTiles_ = false;  ///< tiles touched by obstacles still to rebuild
    std::uint64_t meshChanges_ = 1;
    LevelBoxes boxes_;  ///< the level geometry of the last build
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::filesystem::path layerFolder_;
};

}  // namespace engine
