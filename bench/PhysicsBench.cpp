// The look ray: one ray per frame into a scene of 500 boxes, through the engine's raycast and
// through Bullet's own rayTest on the same world; and a whole frame with the look ray in it.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vec3;

constexpr int kBoxes = 500;
constexpr float kLookRange = 5.f;
constexpr int kRays = 64;

// A small fixed pseudo-random sequence, so every run builds the same scene.
float nextRandom(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

struct LookRay {
    Vec3 origin, direction;
};

// Casts the look ray once a frame, as the look probe does.
class LookProbe : public engine::Component {
  public:
    const std::array<LookRay, kRays>* rays = nullptr;
    int next = 0;
    int hits = 0;
    void update() override {
        const LookRay& r = (*rays)[static_cast<size_t>(next++ % kRays)];
        if (world().system<engine::PhysicsWorld>()->raycast(r.origin, r.direction, kLookRange)) ++hits;
    }
};

// 500 boxes of assorted sizes over a 50 x 50 m floor, and 64 look rays at eye height.
struct BoxScene {
    engine::World world;
    engine::PhysicsWorld& physics = world.addSystem<engine::PhysicsWorld>();
    std::array<LookRay, kRays> rays{};
    BoxScene() {
        unsigned seed = 12345u;
        for (int i = 0; i < kBoxes; ++i) {
            engine::GameObject& o = world.createObject("box" + std::to_string(i));
            o.transform().setPosition(
                {nextRandom(seed) * 50.f - 25.f, nextRandom(seed) * 3.f, nextRandom(seed) * 50.f - 25.f});
            o.transform().setEulerAngles({0.f, nextRandom(seed) * 360.f, 0.f});
            o.addComponent<engine::BoxCollider>().size = Vec3(
                0.3f + nextRandom(seed) * 2.f, 0.3f + nextRandom(seed) * 2.f, 0.3f + nextRandom(seed) * 2.f);
        }
        for (auto& r : rays) {
            const float angle = nextRandom(seed) * 6.2831853f;
            r.origin = {nextRandom(seed) * 50.f - 25.f, 1.6f, nextRandom(seed) * 50.f - 25.f};
            r.direction = {std::cos(angle), -0.1f, std::sin(angle)};
        }
        world.stepFrames(3);
    }
};

void BM_EngineLookRay(benchmark::State& state) {
    BoxScene scene;
    long allocs = 0, hits = 0;
    size_t i = 0;
    for (auto _ : state) {
        const LookRay& r = scene.rays[i++ % kRays];
        const long before = bench::threadAllocations;
        auto hit = scene.physics.raycast(r.origin, r.direction, kLookRange);
        allocs += bench::threadAllocations - before;
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs_per_ray"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineLookRay);

void BM_BulletRayTest(benchmark::State& state) {
    BoxScene scene;
    btDiscreteDynamicsWorld& bullet = scene.physics.bulletWorld();
    size_t i = 0;
    for (auto _ : state) {
        const LookRay& r = scene.rays[i++ % kRays];
        const Vec3 to = r.origin + glm::normalize(r.direction) * kLookRange;
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z), end(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, end);
        bullet.rayTest(from, end, callback);
        benchmark::DoNotOptimize(callback.m_collisionObject);
    }
}
BENCHMARK(BM_BulletRayTest);

// A whole frame of the 500-box scene with the look probe casting its ray in it.
void BM_FrameWithLookRay(benchmark::State& state) {
    BoxScene scene;
    scene.world.createObject("Player").addComponent<LookProbe>().rays = &scene.rays;
    scene.world.stepFrames(3);
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        scene.world.step();
        allocs += bench::threadAllocations - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithLookRay);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.ratioAtMost("physics: look ray / Bullet's own ray test", "BM_EngineLookRay", "BM_BulletRayTest", 1.2);
    r.counterAtMost("physics: heap allocations per look ray", "BM_EngineLookRay", "allocs_per_ray", 0);
    r.counterAtMost("physics: heap allocations per frame of 500 boxes", "BM_FrameWithLookRay",
                    "allocs_per_frame", 0);
    benchmark::Shutdown();
    return 0;
}
