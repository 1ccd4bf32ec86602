// One frame of a scene of 500 objects with 2 components each (8 classes), against a bare
// loop of virtual calls over the same component bodies; and heap allocations per frame.
// Then the biggest shipped scene, the hospital, at the stage where its ghosts still walk:
// a frame with the look probe on a door, and its load against parsing its JSON.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"

#include <filesystem>
#include <fstream>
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

struct Scene {
    engine::World world;
    std::vector<std::unique_ptr<BareBase>> bare;
    Scene() {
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
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        scene.world.step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["components"] = 1000;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame);

void BM_BareVirtualLoop(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (auto& b : scene.bare) b->run();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualLoop);

const std::filesystem::path kScenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";
constexpr int kHospital = 4;

// The shipped game on an in-memory store at stage 7, in the hospital.
struct Hospital {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index;
    std::unique_ptr<engine::World> world;
    Hospital() {
        engine::LoadError error;
        if (!index.load(kScenes / "index.json", error)) std::abort();
        prefs->setInt("Progressing", 7);
        world = engine::WorldFactory::create(prefs.get(), index);
        if (!world->startAt(kHospital)) std::abort();
    }
    // Turns the player so that the view centres an object, as the runner's look does.
    void lookAt(const char* name) {
        engine::GameObject* target = world->findObject(name);
        engine::Camera* camera = engine::Camera::main(*world);
        if (!target || !camera) std::abort();
        camera->transform().lookAt(target->transform().position());
    }
};

void BM_HospitalFrame(benchmark::State& state) {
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
    Hospital hospital;
    for (auto _ : state) {
        hospital.world->loadScene(kHospital);
        hospital.world->step();  // the load happens at the end of the frame
    }
}
BENCHMARK(BM_HospitalLoad);

// Parsing the text the hospital is made of: its scene file and the prefabs it includes.
void BM_HospitalJsonParse(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const char* file : {"04-hospital.json", "prefabs/holders.json", "prefabs/player.json",
                             "prefabs/hud.json", "prefabs/storypanel.json"}) {
        std::ifstream in(kScenes / file);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_HospitalJsonParse);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.printRatio("component step against a bare virtual loop", "BM_EngineFrame", "BM_BareVirtualLoop",
                 "<= 2x");
    std::printf("heap allocations per steady-state frame: see allocs_per_frame above (goal 0)\n");
    const double frameNs = r.nanoseconds("BM_EngineFrame");
    if (frameNs > 0) std::printf("share of a 16.7 ms frame: %.3f%%\n", frameNs / 16.7e6 * 100.0);
    const double hospitalNs = r.nanoseconds("BM_HospitalFrame");
    if (hospitalNs > 0)
        std::printf(
            "hospital frame: %.3f%% of a 16.7 ms frame (goal <= 2%%), %.2f allocations per frame (goal 0)\n",
            hospitalNs / 16.7e6 * 100.0, r.counter("BM_HospitalFrame", "allocs_per_frame"));
    r.printRatio("hospital load against parsing its JSON", "BM_HospitalLoad", "BM_HospitalJsonParse",
                 "<= 3x");
    benchmark::Shutdown();
    return 0;
}
