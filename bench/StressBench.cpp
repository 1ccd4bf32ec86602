// A generated stress scene: 10,000 static boxes, 200 dynamic bodies, 50 agents hunting moving
// goals and 500 components of each of the engine's own per-frame types. Its frame against the
// frame budget, and the look ray and a path query in it against the same in a 500-box scene.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/NavLevel.h"
#include "bench/RatioReporter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"

namespace {

using engine::Vec3;

constexpr int kBodies = 200;
constexpr int kAgents = 50;
constexpr int kOfEachType = 500;
constexpr float kBoxSpacing = 2.f;

// Static boxes in a square grid beside the level, starting at x = 40.
void addBoxes(engine::World& w, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = w.createObject("box");
        o.transform().setPosition({40.f + static_cast<float>(i % side) * kBoxSpacing, 1.f,
                                   static_cast<float>(i / side) * kBoxSpacing});
        o.addComponent<engine::BoxCollider>().size = Vec3(1.f);
    }
}

void addBodiesAgentsAndComponents(engine::World& w) {
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject& o = w.createObject("rock");
        o.transform().setPosition(
            {-20.f + static_cast<float>(i % 20) * 2.f, 1.f + static_cast<float>(i / 20), 20.f});
        o.addComponent<engine::SphereCollider>().radius = 0.3f;
        o.addComponent<engine::Rigidbody>();
    }
    bench::addHunters(w, kAgents, 0.1257f);
    for (int i = 0; i < kOfEachType; ++i) {
        engine::GameObject& o = w.createObject("props");
        o.addComponent<engine::Animator>();
        o.addComponent<engine::AudioSource>();
        o.addComponent<engine::VideoPlayer>();
        o.addComponent<engine::Label>();
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>();
        o.addComponent<engine::Renderer>();
        o.addComponent<engine::Light>();
    }
}

// The same level with `boxes` static boxes; the stress scene has the rest too.
struct Scene {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    Scene(int boxes, bool everything) {
        world->addSystem<engine::PhysicsWorld>();
        world->addSystem<engine::Navigation>();
        engine::AnimationSystem::of(*world);
        engine::AudioSystem::of(*world);
        engine::VideoSystem::of(*world);
        world->scenes().set(0, "stress", [boxes, everything](engine::World& w, std::string&) {
            bench::addBendingLevel(w);
            addBoxes(w, boxes);
            if (everything) addBodiesAgentsAndComponents(w);
            return true;
        });
        world->startAt(0);
        world->stepFrames(120);  // the bodies land and the agents set off
    }
    engine::PhysicsWorld& physics() { return *world->system<engine::PhysicsWorld>(); }
    const engine::NavMesh& mesh() { return world->system<engine::Navigation>()->mesh(); }
};

void BM_StressFrame(benchmark::State& state) {
    Scene scene(10000, true);
    const auto& navigation = *scene.world->system<engine::Navigation>();
    const std::uint64_t sharedBefore = navigation.sharedUpkeepFrames();
    for (auto _ : state) scene.world->step();
    state.counters["objects"] = static_cast<double>(scene.world->objects().size());
    // Frames whose agents' path upkeep ran over the worker pool.
    state.counters["nav_shared"] = static_cast<double>(navigation.sharedUpkeepFrames() - sharedBefore) /
                                   static_cast<double>(state.iterations());
}
// Always the same 1,000 frames after the set-up: the bodies roll and some fall off the level
// as the frames go by, so a run that took more frames because they got faster would measure
// an easier scene.
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The look ray: along a row of the box grid, hitting its first box, as a view does.
void lookRays(benchmark::State& state, int boxes) {
    Scene scene(boxes, true);
    engine::PhysicsWorld& physics = scene.physics();
    long hits = 0;
    for (auto _ : state) {
        const auto hit = physics.raycast(Vec3(38.f, 1.f, 10.f), Vec3(1.f, 0.f, 0.f), 30.f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_LookRayIn500Boxes(benchmark::State& state) {
    lookRays(state, 500);
}
void BM_LookRayIn10000Boxes(benchmark::State& state) {
    lookRays(state, 10000);
}
BENCHMARK(BM_LookRayIn500Boxes);
BENCHMARK(BM_LookRayIn10000Boxes);

// A path across the level, around the walls.
void pathQueries(benchmark::State& state, int boxes) {
    Scene scene(boxes, true);
    std::vector<Vec3> corners;
    corners.reserve(engine::NavMesh::kMaxCorners);
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(
            scene.mesh().findPath(Vec3(-20.f, 0.f, -22.f), bench::goalOf(0, frame, 0.1257f), corners));
    }
}
void BM_PathQueryIn500Boxes(benchmark::State& state) {
    pathQueries(state, 500);
}
void BM_PathQueryIn10000Boxes(benchmark::State& state) {
    pathQueries(state, 10000);
}
BENCHMARK(BM_PathQueryIn500Boxes);
BENCHMARK(BM_PathQueryIn10000Boxes);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.frameShareAtMost("stress: frame of 10,000 boxes, 200 bodies, 50 agents, 500 of each engine type",
                       "BM_StressFrame/iterations:1000", 2.0);
    r.ratioAtMost("stress: look ray among 10,000 boxes / among 500", "BM_LookRayIn10000Boxes",
                  "BM_LookRayIn500Boxes", 1.2);
    r.ratioAtMost("stress: path query among 10,000 boxes / among 500", "BM_PathQueryIn10000Boxes",
                  "BM_PathQueryIn500Boxes", 1.2);
    benchmark::Shutdown();
    return 0;
}
