// One frame of a scene of 500 objects with 2 components each (8 classes), against a bare
// loop of virtual calls over the same component bodies; the same frame in a scene crowded
// with 10,000 inactive objects and 10,000 components of a type no service walks; and heap
// allocations per frame. Then the biggest shipped scene, the hospital, at the stage where its
// ghosts still walk: a frame with the look probe on a door, and its load against parsing its JSON.
// Both loops and the bodies they call start on cache lines (bench/CMakeLists.txt), so that the
// ratio of the first two does not follow the code layout.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "bench/SceneFiles.h"
#include "bench/ShippedGame.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

// Eight small bodies of the kind game components run each frame.
template <int K>
class Body : public engine::Component {
  public:
    float state = static_cast<float>(K);
    int counter = 0;
    void update() override { work(); }
    void work() {
        state = state * 0.999f + static_cast<float>(K) * 0.001f;
        if (++counter % (K + 3) == 0) state += transform().localPosition().x;
    }
};

// The same bodies called through a plain virtual interface, with no engine around them.
struct BareBase {
    virtual ~BareBase() = default;
    virtual void run() = 0;
};
template <int K>
struct Bare : BareBase {
    Body<K>* body;
    explicit Bare(Body<K>* b) : body(b) {}
    void run() override { body->work(); }
};

template <int K>
void addPair(engine::GameObject& o, std::vector<std::unique_ptr<BareBase>>& bare) {
    auto& a = o.addComponent<Body<K>>();
    auto& b = o.addComponent<Body<(K + 4) % 8>>();
    bare.push_back(std::make_unique<Bare<K>>(&a));
    bare.push_back(std::make_unique<Bare<(K + 4) % 8>>(&b));
}

// A component with no per-frame steps, of a type no service walks.
class Inert : public engine::Component {
  public:
    int value = 0;
};

struct Scene {
    engine::World world;
    std::vector<std::unique_ptr<BareBase>> bare;
    std::vector<engine::GameObject*> crowdObjects;
    Scene() {
        // The services that walk their own component types every frame.
        engine::AnimationSystem::of(world);
        engine::AudioSystem::of(world);
        engine::VideoSystem::of(world);
        world.startAt(0);
        for (int i = 0; i < 500; ++i) {
            engine::GameObject& o = world.createObject("o" + std::to_string(i));
            switch (i % 4) {
                case 0:
                    addPair<0>(o, bare);
                    break;
                case 1:
                    addPair<1>(o, bare);
                    break;
                case 2:
                    addPair<2>(o, bare);
                    break;
                default:
                    addPair<3>(o, bare);
                    break;
            }
        }
        world.stepFrames(3);
    }
    // 10,000 inactive objects holding stepping components and the services' types, and
    // 10,000 components of an unrelated type on active objects.
    void crowd() {
        for (int i = 0; i < 10000; ++i) {
            engine::GameObject& o = world.createObject("sleeper");
            crowdObjects.push_back(&o);
            o.setActive(false);
            o.addComponent<Body<5>>();
            o.addComponent<engine::Animator>();
            o.addComponent<engine::AudioSource>();
            o.addComponent<engine::VideoPlayer>();
        }
        for (int i = 0; i < 100; ++i) {
            engine::GameObject& o = world.createObject("inert");
            crowdObjects.push_back(&o);
            for (int k = 0; k < 100; ++k) o.addComponent<Inert>();
        }
        world.stepFrames(3);
    }
    void uncrowd() {
        for (engine::GameObject* o : crowdObjects) world.destroy(*o);
        crowdObjects.clear();
        world.step();
    }
};

// One scene for every run, so that the engine frame, the crowded frame and the bare loop
// walk the same bodies in the same memory.
std::unique_ptr<Scene> gPlain;
Scene& plainScene() {
    if (!gPlain) gPlain = std::make_unique<Scene>();
    return *gPlain;
}
// Only one World exists at a time: the scene goes before a benchmark makes its own.
void dropPlainScene() {
    gPlain.reset();
}

void runEngineFrames(benchmark::State& state, Scene& scene) {
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        scene.world.step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

void BM_EngineFrame(benchmark::State& state) {
    runEngineFrames(state, plainScene());
}
BENCHMARK(BM_EngineFrame);

void BM_EngineFrameCrowded(benchmark::State& state) {
    Scene& scene = plainScene();
    scene.crowd();
    runEngineFrames(state, scene);
    scene.uncrowd();
}
BENCHMARK(BM_EngineFrameCrowded);

void BM_BareVirtualLoop(benchmark::State& state) {
    Scene& scene = plainScene();
    for (auto _ : state) {
        for (auto& b : scene.bare) b->run();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualLoop);

const std::filesystem::path kScenes = bench::kShippedScenes;
constexpr int kHospital = 4;

// The shipped game on an in-memory store at stage 7, in the hospital.
struct Hospital : bench::ShippedGame {
    Hospital() : ShippedGame(7, kHospital) {}

    // Turns the player so that the view centres an object, as the runner's look does.
    void lookAt(const char* name) {
        engine::GameObject* target = world->findObject(name);
        engine::Camera* camera = engine::Camera::main(*world);
        if (!target || !camera) std::abort();
        camera->transform().lookAt(target->transform().position());
    }
};

void BM_HospitalFrame(benchmark::State& state) {
    dropPlainScene();
    Hospital hospital;
    hospital.lookAt("WardDoor");
    hospital.world->stepFrames(120);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        hospital.world->step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["objects"] = static_cast<double>(hospital.world->objects().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_HospitalFrame);

void BM_HospitalLoad(benchmark::State& state) {
    dropPlainScene();
    Hospital hospital;
    for (auto _ : state) {
        hospital.world->loadScene(kHospital);
        hospital.world->step();  // the load happens at the end of the frame
    }
}
BENCHMARK(BM_HospitalLoad);

// Parsing the text the hospital is made of: its scene file and every prefab it includes.
void BM_HospitalJsonParse(benchmark::State& state) {
    const std::vector<std::string> texts = bench::textsOfScene(kScenes / "04-hospital.json");
    state.counters["files"] = static_cast<double>(texts.size());
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_HospitalJsonParse);

// The same texts through the game's own reader (RapidJSON into nlohmann trees), which the load
// uses: the load against this is what the load adds to the reading it does itself.
void BM_HospitalGameReaderParse(benchmark::State& state) {
    const std::vector<std::string> texts = bench::textsOfScene(kScenes / "04-hospital.json");
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(engine::JsonReader::parse(text));
}
BENCHMARK(BM_HospitalGameReaderParse);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.ratioAtMost("frame: engine frame / bare virtual loop over the same bodies", "BM_EngineFrame",
                  "BM_BareVirtualLoop", 1.3);
    r.ratioAtMost("frame: crowded (10,000 inactive objects, 10,000 other components) / plain",
                  "BM_EngineFrameCrowded", "BM_EngineFrame", 1.1);
    r.counterAtMost("frame: heap allocations per steady frame", "BM_EngineFrame", "allocs_per_frame", 0);
    r.counterAtMost("frame: heap allocations per crowded frame", "BM_EngineFrameCrowded", "allocs_per_frame",
                    0);
    r.frameShareAtMost("frame: hospital frame with the probe on a door", "BM_HospitalFrame", 2.0);
    r.counterAtMost("frame: hospital heap allocations per frame", "BM_HospitalFrame", "allocs_per_frame", 0);
    r.ratioAtMost("frame: hospital load / parsing its JSON", "BM_HospitalLoad", "BM_HospitalJsonParse", 2.0);
    if (const double load = r.nanoseconds("BM_HospitalLoad"),
        own = r.nanoseconds("BM_HospitalGameReaderParse");
        load > 0 && own > 0)
        std::printf(
            "for reference, not a goal: hospital load / its JSON read by the game's own reader: %.2fx\n",
            load / own);
    benchmark::Shutdown();
    return 0;
}
