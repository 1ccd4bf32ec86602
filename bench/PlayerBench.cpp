// One frame of the shipped home at stage 1 with the player walking and looking: a finger
// holds the movement stick, another drags over the touch pad, the controller walks and turns,
// footsteps play, the ghost effects watch six ghosts and ten markers follow their targets.
// The same home standing still for comparison (no goal); heap allocations per steady frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "bench/ShippedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Effects.h"
#include "game/player/MultipleTargetIndicator.h"

namespace {

constexpr int kHome = 3;

struct Home : bench::ShippedGame {
    engine::Input* input = nullptr;
    int stickFinger = -1, padFinger = -1;
    engine::Vec2 pad{1300.f, 700.f};
    int frame = 0;

    Home() : ShippedGame(1, kHome) {
        input = &engine::Input::of(*world);
        if (engine::GameObject* panel = world->findObject("StoryPanel")) panel->setActive(false);
        addGhosts();
        addMarkers();
        world->stepFrames(5);
    }
    // Six ghosts around the room, two of them close enough to frighten and to glitch.
    void addGhosts() {
        auto* effects = world->findFirst<game::Effects>();
        if (!effects) std::abort();
        const engine::Vec3 at[] = {{1, 1, 3}, {-3, 1, 4}, {4, 1, -4}, {-4, 1, -4}, {8, 1, 8}, {0, 1, 12}};
        for (const engine::Vec3& p : at) {
            engine::GameObject& ghost = world->createObject("Ghost");
            ghost.transform().setPosition(p);
            effects->enemies.push_back(ghost.ref());
        }
    }
    // The home's five markers and five more over the same kinds of target.
    void addMarkers() {
        auto* markers = world->findFirst<game::MultipleTargetIndicator>();
        engine::GameObject* layer = world->findObject("NormalView");
        if (!markers || !layer) std::abort();
        const size_t existing = markers->targetTags.size();
        for (size_t i = 0; i < existing; ++i) {
            engine::GameObject& image = world->createObject("ExtraMarker", layer);
            image.addComponent<engine::RectTransform>();
            markers->targetImages.push_back(&image.addComponent<engine::Image>());
            markers->targetTags.push_back(markers->targetTags[i]);
        }
        markers->start();  // take the new images' rectangles
        if (markers->targetTags.size() != 10) std::abort();
    }
    // A finger pushes the stick forward and to the right, another sweeps the pad to and fro.
    void holdControls() {
        auto* stick = world->findFirst<engine::OnScreenStick>();
        if (!stick) std::abort();
        const engine::Vec2 centre = stick->background->screenRect().center();
        stickFinger = input->touchDown(centre);
        padFinger = input->touchDown(pad);
        world->step();
        input->touchMove(stickFinger, centre + engine::Vec2(60.f, 110.f));
        world->step();
    }
    void sweepPad() {
        pad.x += (frame++ / 120) % 2 ? -4.f : 4.f;
        input->touchMove(padFinger, pad);
    }
};

void BM_HomeWalkingAndLooking(benchmark::State& state) {
    Home home;
    engine::GameObject* player = home.world->findObject("Player");
    if (!player) std::abort();
    const engine::Vec3 from = player->transform().position();
    const engine::Quat facing = player->transform().rotation();
    home.holdControls();
    for (int i = 0; i < 240; ++i) {  // past the first growth of every buffer
        home.sweepPad();
        home.world->step();
        // The measured frames must be walking and looking ones: by now it has turned and walked.
        if (i == 100 && (glm::length(player->transform().position() - from) < 1.f ||
                         engine::angleBetween(player->transform().rotation(), facing) < 1.f))
            std::abort();
    }
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        home.sweepPad();
        const long before = bench::threadAllocations;
        home.world->step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_HomeWalkingAndLooking);

void BM_HomeStandingStill(benchmark::State& state) {
    Home home;
    home.world->stepFrames(240);
    for (auto _ : state) home.world->step();
}
BENCHMARK(BM_HomeStandingStill);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.frameShareAtMost("player: home frame walking and looking (stick, pad, steps, six ghosts, ten markers)",
                       "BM_HomeWalkingAndLooking", 1.0);
    r.counterAtMost("player: heap allocations per walking frame", "BM_HomeWalkingAndLooking",
                    "allocs_per_frame", 0);
    benchmark::Shutdown();
    return 0;
}
