// Ten agents chasing moving goals in a 50 x 50 m level (a new destination each frame, as hunting
// ghosts set it), against a full path query a frame for each made straight on Detour; crowds of
// them with their path upkeep shared over the worker pool and without; and the mesh build at
// scene load.

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "bench/NavLevel.h"
#include "bench/RatioReporter.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vec3;

constexpr int kAgents = 10;

// The bending level with ten agents hunting their moving goals.
bool buildLevel(engine::World& w, std::string&) {
    bench::addBendingLevel(w);
    bench::addHunters(w, kAgents, 0.628f);  // one row of ten
    return true;
}

struct Level {
    engine::World world;
    Level() {
        world.addSystem<engine::PhysicsWorld>();
        world.addSystem<engine::Navigation>();
        world.scenes().set(0, "level", buildLevel);
        world.startAt(0);
        world.stepFrames(3);
    }
};

void BM_TenAgentsFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.world.step();
}
BENCHMARK(BM_TenAgentsFrame);

// The queries one path needs, for each of the ten agents, made on Detour itself.
void BM_DetourPathQueries(benchmark::State& state) {
    Level level;
    const engine::NavMesh& mesh = level.world.system<engine::Navigation>()->mesh();
    const dtNavMeshQuery& query = *mesh.detourQuery();
    const dtQueryFilter& filter = mesh.detourFilter();
    std::array<Vec3, kAgents> starts;
    for (int i = 0; i < kAgents; ++i)
        starts[static_cast<size_t>(i)] = {-20.f + static_cast<float>(i) * 4.f, 0.f, -22.f};
    const float extents[3] = {2.f, 4.f, 2.f};
    std::array<dtPolyRef, engine::NavMesh::kMaxPathPolygons> polys;
    std::array<float, engine::NavMesh::kMaxCorners * 3> straight;
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kAgents; ++i) {
            const Vec3 s = starts[static_cast<size_t>(i)], g = bench::goalOf(i, frame, 0.628f);
            const float sp[3] = {s.x, s.y, s.z}, gp[3] = {g.x, g.y, g.z};
            float from[3], to[3];
            dtPolyRef startRef = 0, endRef = 0;
            query.findNearestPoly(sp, extents, &filter, &startRef, from);
            query.findNearestPoly(gp, extents, &filter, &endRef, to);
            int count = 0, corners = 0;
            query.findPath(startRef, endRef, from, to, &filter, polys.data(), &count,
                           static_cast<int>(polys.size()));
            query.findStraightPath(from, to, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                                   engine::NavMesh::kMaxCorners);
            benchmark::DoNotOptimize(corners);
        }
    }
}
BENCHMARK(BM_DetourPathQueries);

// A crowd of agents hunting their goals in the bending level, with their path upkeep all on the
// calling thread (shared:0), shared over the engine's pool in every frame it can be (shared:1),
// or only while the pool's workers are awake, as the game does (shared:2). idle:1 waits 2 ms
// before each frame, so that the workers have gone to sleep when it starts, as between the
// frames of a 60 Hz game with nothing else on the pool. Where sharing starts to pay:
// Navigation::kShareUpkeepFrom.
struct Crowd {
    engine::WorkerPool alone{0};
    engine::World world;
    engine::Navigation& navigation;
    Crowd(int agents, int shared)
        : navigation((world.addSystem<engine::PhysicsWorld>(), world.addSystem<engine::Navigation>())) {
        if (shared == 0) navigation.setWorkerPool(alone);
        if (shared == 1)
            navigation.setWorkerPool(engine::WorkerPool::shared(), engine::Navigation::UpkeepSharing::Always);
        world.scenes().set(0, "crowd", [agents](engine::World& w, std::string&) {
            bench::addBendingLevel(w);
            bench::addHunters(w, agents, 0.1257f);
            return true;
        });
        world.startAt(0);
        world.stepFrames(3);
    }
};

void BM_CrowdFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool idle = state.range(2) != 0;
    const std::uint64_t sharedBefore = crowd.navigation.sharedUpkeepFrames();
    for (auto _ : state) {
        if (idle) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
        }
        crowd.world.step();
    }
    state.counters["shared_share"] =
        static_cast<double>(crowd.navigation.sharedUpkeepFrames() - sharedBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdFrame)
    ->ArgsProduct({{8, 12, 16, 24, 32, 50}, {0, 1}, {0}})
    ->ArgNames({"agents", "shared", "idle"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrame)
    ->ArgsProduct({{50}, {0, 1, 2}, {1}})
    ->ArgNames({"agents", "shared", "idle"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

// Building the level's mesh, as a scene load does.
void BM_BuildLevelMesh(benchmark::State& state) {
    Level level;
    auto& navigation = *level.world.system<engine::Navigation>();
    for (auto _ : state) benchmark::DoNotOptimize(navigation.build(level.world));
    state.SetLabel("50 x 50 m, 21 boxes");
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.ratioAtMost("nav: ten agents' frame / Detour's path queries alone", "BM_TenAgentsFrame",
                  "BM_DetourPathQueries", 1.5);
    const double buildMs = r.nanoseconds("BM_BuildLevelMesh") / 1e6;
    if (buildMs > 0) std::printf("mesh build at scene load: %.1f ms\n", buildMs);
    benchmark::Shutdown();
    return 0;
}
