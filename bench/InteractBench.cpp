// One frame of the look probe in a room of 300 colliders: looking at a swinging door (the
// prompt and button branch), and looking at nothing (the miss); heap allocations per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Opensystem.h"

namespace {

// Builds a small world around a look probe and measures the time and heap allocations of stepping
// it, once facing a door and once turned away. The constructor wires the probe to its camera and
// interface objects, adds the surrounding colliders and the door, and runs a few frames. Both
// benchmarks go through runFrames with a flag for the direction, and the main function requires a
// mean of zero allocations from each.
struct Room {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    // Holds the raw prefs pointer, so it is declared after the prefs and destroyed before them.
    engine::World world{prefs.get()};
    engine::Camera* camera = nullptr;

    explicit Room(bool lookAtDoor) {
        world.addSystem<engine::PhysicsWorld>();
        engine::Input::of(world);
        world.startAt(0);
        engine::GameObject& player = world.createObject("Player");
        camera = &player.addComponent<engine::Camera>();
        auto& probe = player.addComponent<game::Interact>();
        probe.fpscam = camera;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& slot = world.createObject("slot" + std::to_string(i));
            slot.addComponent<engine::Label>();
            probe.interactimage.push_back(slot.ref());
        }
        for (int i = 0; i < 5; ++i) probe.interactivebutton.push_back(world.createObject("button").ref());
        probe.touchArea1 = &world.createObject("area").addComponent<engine::RectTransform>();
        probe.collectext = &world.createObject("disks").addComponent<engine::Label>();
        for (int i = 0; i < 300; ++i) {  // the room: colliders around, none in the view's way
            engine::GameObject& o = world.createObject("wall" + std::to_string(i));
            // Twenty columns in fifteen rows: x runs from 5 to 62, y from 0 to 14, at z = -4. With
            // the nearest column centred at x = 5, a view straight down the z axis passes beside
            // them.
            o.transform().setPosition(
                {static_cast<float>(i % 20) * 3.f + 5.f, static_cast<float>(i / 20), -4.f});
            o.addComponent<engine::BoxCollider>();
        }
        engine::GameObject& door = world.createObject("door");
        door.setTag("CloseOpen");
        door.transform().setPosition({0.f, 0.f, 2.f});
        door.addComponent<engine::BoxCollider>();
        door.addComponent<game::Opensystem>();
        // The door stands at z = 2, ahead of the unturned camera; a half turn puts it behind, and
        // the view runs past the walls without a hit.
        if (!lookAtDoor) camera->transform().setEulerAngles({0.f, 180.f, 0.f});
        // First-frame work is done here, before runFrames starts counting.
        world.stepFrames(5);
    }
};

// The room is built before the timed loop, so its many allocations stay out of both the time and
// the count.
void runFrames(benchmark::State& state, bool lookAtDoor) {
    Room room(lookAtDoor);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        room.world.step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

void BM_ProbeAtSwingingDoor(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_ProbeAtSwingingDoor);

void BM_ProbeAtNothing(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_ProbeAtNothing);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    // The mean is taken over the whole run, so a single allocation in any measured frame is enough
    // to exceed the limit.
    r.counterAtMost("interact: heap allocations per probe frame at a swinging door", "BM_ProbeAtSwingingDoor",
                    "allocs_per_frame", 0);
    r.counterAtMost("interact: heap allocations per probe frame at nothing", "BM_ProbeAtNothing",
                    "allocs_per_frame", 0);
    benchmark::Shutdown();
    return 0;
}
