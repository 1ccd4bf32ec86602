// Ten agents chasing moving goals in a 50 x 50 m level (a new destination each frame, as hunting
// ghosts set it), against a full path query a frame for each made straight on Detour; and the
// mesh build at scene load.

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "bench/NavLevel.h"
#include "bench/RatioReporter.h"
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
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject& ghost = w.createObject("ghost");
        ghost.transform().setPosition({-20.f + static_cast<float>(i) * 4.f, 0.f, -22.f});
        auto& agent = ghost.addComponent<engine::NavMeshAgent>();
        agent.speed = 3.f;
        {
            auto& hunter = ghost.addComponent<bench::Hunter>();
            hunter.index = i;
            hunter.spread = 0.628f;
        }
    }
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
