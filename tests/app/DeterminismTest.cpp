// The same script on the same content gives the same game, frame for frame: a hash of
// every object's state after the prologue's road is equal across two runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/Runner.h"
#include "app/Script.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

namespace {

void mix(size_t& h, size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

void mixFloat(size_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, bits);
}

// Names, activity, world poses and label texts of every object, in creation order.
size_t stateHash(const engine::World& world) {
    size_t h = 0;
    mix(h, static_cast<size_t>(world.sceneIndex()));
    mix(h, world.time().frameCount);
    for (const engine::GameObject* o : world.objects()) {
        mix(h, std::hash<std::string>{}(o->name()));
        mix(h, o->activeInHierarchy());
        const engine::Vec3 p = o->transform().position();
        const engine::Quat q = o->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mixFloat(h, f);
        if (const auto* label = o->getComponent<engine::Label>())
            mix(h, std::hash<std::string>{}(label->text));
    }
    // Where the random source stands: the draws of the run (footsteps and the like) follow its seed.
    engine::Random after = world.random();
    mix(h, static_cast<size_t>(after.uniformInt(0, INT32_MAX)));
    return h;
}

size_t playPrologue(uint32_t seed = engine::Random::kDefaultSeed) {
    const std::filesystem::path root(NW_SOURCE_DIR);
    std::string error;
    const auto script = app::Script::load((root / "tests/stories/prologue.txt").string(), error);
    EXPECT_TRUE(script) << error;
    if (!script) return 0;
    app::RunOptions options;
    options.indexPath = (root / "content/scenes/index.json").string();
    options.seed = seed;
    std::FILE* out = std::tmpfile();
    size_t hash = 0;
    {
        app::Runner runner(options, out);
        EXPECT_EQ(runner.run(*script), app::Runner::kOk);
        hash = stateHash(*runner.world());
    }
    std::fclose(out);
    return hash;
}

// The hunt on the arena: every frame's state folded into one hash, so that the ghosts' walks,
// their avoidance of one another, the noise and the death repeat frame for frame.
size_t playHunt() {
    const std::filesystem::path root(NW_SOURCE_DIR);
    std::string error;
    const auto script = app::Script::load((root / "tests/stories/hunt.txt").string(), error);
    EXPECT_TRUE(script) << error;
    if (!script) return 0;
    app::RunOptions options;
    options.indexPath = (root / "tests/fixtures/arena/index.json").string();
    options.scene = 4;
    std::FILE* out = std::tmpfile();
    size_t hash = 0;
    {
        app::Runner runner(options, out);
        runner.onFrame([&hash](const engine::World& w) { mix(hash, stateHash(w)); });
        EXPECT_EQ(runner.run(*script), app::Runner::kOk);
    }
    std::fclose(out);
    return hash;
}

TEST(Determinism, TheHuntOnTheArenaRepeatsFrameForFrame) {
    const size_t first = playHunt();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, playHunt());
}

TEST(Determinism, ThePrologueRoadRepeatsExactly) {
    const size_t first = playPrologue();  // each run on a fresh temporary store of its own
    const size_t second = playPrologue();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
}

TEST(Determinism, TheSeedDecidesTheDrawsOfTheRoad) {
    EXPECT_EQ(playPrologue(7), playPrologue(7));
    EXPECT_NE(playPrologue(7), playPrologue(8)) << "the prologue's footsteps draw from the seeded source";
}

}  // namespace
