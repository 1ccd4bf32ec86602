// Steady frames of every shipped scene, as the game builds them from content/scenes: the time
// of a frame and the heap allocations it makes, with every door and drawer swinging.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "game/interaction/Drawer.h"
#include "game/interaction/Opensystem.h"

namespace {

constexpr int kWarmUpFrames = 600;  // ten seconds: openings, fades and first transitions are over
constexpr int kSwingPeriod = 45;    // frames between flips of every door and drawer

engine::SceneIndex shippedIndex() {
    engine::SceneIndex index;
    engine::LoadError error;
    if (!index.load(NW_SOURCE_DIR "/content/scenes/index.json", error))
        std::fprintf(stderr, "scenes bench: %s\n", error.message().c_str());
    return index;
}

// One shipped scene, run on a fresh store as a new player would meet it.
struct ShippedScene {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index = shippedIndex();
    std::unique_ptr<engine::World> world = engine::WorldFactory::create(prefs.get(), index);
    long frame = 0;

    explicit ShippedScene(int sceneIndex) {
        world->startAt(sceneIndex);
        for (int i = 0; i < kWarmUpFrames; ++i) step();
    }
    // A frame; every door and drawer flips its wanted state now and then, so they keep moving.
    void step() {
        if (++frame % kSwingPeriod == 0) {
            world->forEachActive<game::Opensystem>([](game::Opensystem& d) { d.isopen = !d.isopen; });
            world->forEachActive<game::Drawer>([](game::Drawer& d) { d.isOpen = !d.isOpen; });
        }
        world->step();
    }
};

void BM_ShippedSceneFrame(benchmark::State& state) {
    const int sceneIndex = static_cast<int>(state.range(0));
    ShippedScene scene(sceneIndex);
    long allocs = 0, frames = 0, loads = 0;
    for (auto _ : state) {
        const int before = scene.world->sceneIndex();
        const long allocsBefore = bench::threadAllocations;
        scene.step();
        // A scene load allocates by nature: only frames that stay in one scene count.
        if (scene.world->sceneIndex() == before) {
            allocs += bench::threadAllocations - allocsBefore;
            ++frames;
        } else {
            ++loads;
        }
    }
    const engine::SceneIndex::Entry* entry = scene.index.entry(scene.world->sceneIndex());
    state.SetLabel(entry ? entry->name : "?");
    state.counters["measured_scene"] = scene.world->sceneIndex();
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["scene_loads"] = static_cast<double>(loads);
}

// Every listed scene whose file exists.
std::vector<int> shippedScenes() {
    std::vector<int> out;
    const engine::SceneIndex index = shippedIndex();
    for (int i = 0; i < 13; ++i)
        if (const auto* e = index.entry(i); e && std::filesystem::exists(e->path)) out.push_back(i);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> scenes = shippedScenes();
    for (int k : scenes) benchmark::RegisterBenchmark("BM_ShippedSceneFrame", BM_ShippedSceneFrame)->Arg(k);
    auto& r = bench::runAll(argc, argv);
    const engine::SceneIndex index = shippedIndex();
    for (int k : scenes) {
        const std::string run = "BM_ShippedSceneFrame/" + std::to_string(k);
        // A scene that leaves on its own during the warm-up is measured where it went.
        std::string name = "scene " + std::to_string(k) + " (" + index.entry(k)->name + ")";
        const int measured = static_cast<int>(r.counter(run, "measured_scene"));
        if (measured != k && index.entry(measured))
            name += " -> " + std::to_string(measured) + " (" + index.entry(measured)->name + ")";
        r.counterAtMost(name + ": heap allocations per steady frame", run, "allocs_per_frame", 0);
        r.frameShareAtMost(name + ": frame", run, 2.0);
    }
    benchmark::Shutdown();
    return 0;
}
