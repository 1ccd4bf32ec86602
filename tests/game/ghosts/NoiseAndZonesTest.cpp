// The noise meter filled by real walking and running, the zones' shared flags, and the cursor.

#include "engine/character/FirstPersonInput.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/ghosts/InsideTrigger.h"
#include "game/ghosts/Noise.h"
#include "game/ghosts/Outsidertrigger.h"
#include "game/interaction/Piecking.h"
#include "game/player/Look.h"
#include "tests/game/ghosts/ArenaWorld.h"

namespace {

using engine::Vec3;

// Moves the player through the arena by input or by direct placement and checks the shared flags
// that result. NoiseTest holds the walking input down and steps the World until the noise meter
// reaches full scale and raises Chase, which outlives the meter's later fall. ZoneTest switches
// the controller off and puts the player into trigger boxes, giving physics a few frames to report
// the contact. Since these flags are class-level, tests set them first or restart the application
// where an old value would mislead.
class NoiseTest : public gametest::ArenaWorld {
  protected:
    // The player at the yard's west end, ready to walk east along its south side; the ghost
    // that the noise wakes stays asleep.
    void SetUp() override {
        ArenaWorld::SetUp();
        startQuiet();
    }
    // Kept apart from SetUp so that a test can run it again after restarting the application.
    void startQuiet() {
        start();
        object("NoiseGhost").setActive(false);
        component<game::Look>("Player").setEnabled(false);  // the test drives the input itself
        putPlayer({-13, 0, -13});
        world->stepFrames(5);
    }
    void walk(bool sprint) {
        auto& input = component<engine::FirstPersonInput>("Player");
        // The input stays held across frames until a test changes it, so one call covers a whole
        // walk.
        input.move = {1, 0};
        input.sprint = sprint;
    }
    // Clears the direction but leaves sprint as it was; without movement the meter drains all the
    // same.
    void standStill() { component<engine::FirstPersonInput>("Player").move = {0, 0}; }
    // Seconds of stepping until the meter raised Chase (or the limit).
    float secondsUntilChase(float limit) {
        // Counts World time, not calls. It returns 0 at once if Chase is already up, so callers
        // need a lowered flag to measure anything.
        const double from = world->time().time;
        while (!game::Noise::Chase && world->time().time - from < limit) world->step();
        return static_cast<float>(world->time().time - from);
    }
    game::Noise& noise() { return component<game::Noise>("Noise"); }
};

TEST_F(NoiseTest, WalkingFillsTheMeterInAboutTenSecondsAndRunningInUnderTwo) {
    struct Case {
        bool sprint;
        float least, most;
    };
    for (const Case& c : {Case{false, 9.8f, 10.6f}, Case{true, 1.6f, 2.0f}}) {
        SCOPED_TRACE(c.sprint);
        // Chase from the walking case would end the running one immediately; a new World resets
        // it.
        restartApplication();
        startQuiet();
        walk(c.sprint);
        const float seconds = secondsUntilChase(20.f);
        EXPECT_GE(seconds, c.least);
        EXPECT_LE(seconds, c.most);
        // The meter may pass 10 by one frame's footfall: 3/60 gives 10.05 when walking, 8/60 about
        // 10.13 when running. The bar still stops at 1.
        EXPECT_FLOAT_EQ(noise().noisemeter, 10.f + 1.f / 60.f * (c.sprint ? 8.f : 3.f))
            << "clamped to the full scale, then this frame's footfall";
        EXPECT_FLOAT_EQ(component<engine::Image>("NoiseBar").fillAmount, 1.f);
    }
}

TEST_F(NoiseTest, FiveSecondsOfWalkingDrainInThreeSecondsOfStandingAndAFilledMeterStaysRaised) {
    walk(false);
    world->stepFrames(60 * 5);
    // Walking gains about 1 a second in all, which fits footfalls of 3 a second against a drain of
    // 2.
    EXPECT_NEAR(noise().noisemeter, 5.f, 0.3f);
    standStill();
    // At 2 a second, three seconds remove up to 6, more than the 5.3 allowed above, so the meter
    // must rest at exactly 0.
    world->stepFrames(60 * 3);
    EXPECT_EQ(noise().noisemeter, 0.f);
    EXPECT_EQ(component<engine::Image>("NoiseBar").fillAmount, 0.f);
    EXPECT_FALSE(game::Noise::Chase);
    walk(true);
    secondsUntilChase(5.f);
    standStill();
    // Eight seconds are ample to drain the full scale of 10, so the flag is checked against an
    // empty meter.
    world->stepFrames(60 * 8);
    EXPECT_EQ(noise().noisemeter, 0.f);
    EXPECT_TRUE(game::Noise::Chase) << "only a new Noise clears it";
}

TEST_F(NoiseTest, AJumpingOrStillPlayerMakesNoNoise) {
    world->stepFrames(60);
    EXPECT_EQ(noise().noisemeter, 0.f);
    // The direction stays at zero, so the player moves only up and down.
    component<engine::FirstPersonInput>("Player").jump = true;
    world->stepFrames(30);
    EXPECT_EQ(noise().noisemeter, 0.f) << "in the air, no footfalls";
}

class ZoneTest : public gametest::ArenaWorld {
  protected:
    void SetUp() override {
        ArenaWorld::SetUp();
        start();
        // With the controller off, the player stays where putPlayer sets it.
        holdPlayer();
        world->step();
    }
};

TEST_F(ZoneTest, ThePlayerEnteringAndLeavingTheHidingZoneSetsOutsiding) {
    // Raised first, so that the entry has to lower it for the next check to pass.
    game::InsideTrigger::Outsiding = true;
    // The feet go 1 m below the zone's position, which puts the body rather than the feet at its
    // centre.
    putPlayer(object("HidingZone").transform().position() - Vec3(0, 1, 0));
    world->stepFrames(2);
    EXPECT_FALSE(game::InsideTrigger::Outsiding);
    EXPECT_TRUE(object("ShuffleGhostHead").activeSelf()) << "the head shows while the player hides";
    putPlayer({0, 0, -13});
    world->stepFrames(2);
    EXPECT_TRUE(game::InsideTrigger::Outsiding);
    EXPECT_FALSE(object("ShuffleGhostHead").activeSelf());
}

TEST_F(ZoneTest, OnlyAPlayerCountsInEitherZone) {
    engine::GameObject& peeker = world->createObject("Peeker");
    auto& piecking = peeker.addComponent<game::Piecking>();
    engine::GameObject& zone = world->createObject("NoPeekZone");
    zone.transform().setPosition({-8, 1, -8});
    auto& box = zone.addComponent<engine::BoxCollider>();
    // Centred 1 m up, the box spans heights 0 to 2 and 1.5 m to either side, so a player standing
    // at (-8, 0, -8) is within it.
    box.size = {3, 2, 3};
    box.isTrigger = true;
    zone.addComponent<game::Outsidertrigger>().piecking = &piecking;
    game::InsideTrigger::Outsiding = true;
    // A crate with collider and body goes into both zones, so a zone that reacted to whatever
    // touches it would change its flag here.
    for (const Vec3 at : {object("HidingZone").transform().position(), Vec3(-8, 1, -8)}) {
        engine::GameObject& crate = world->createObject("Crate");
        crate.transform().setPosition(at);
        crate.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        crate.addComponent<engine::Rigidbody>();
    }
    world->stepFrames(3);
    EXPECT_TRUE(game::InsideTrigger::Outsiding) << "a crate is not the player";
    EXPECT_FALSE(game::Outsidertrigger::isOutside);
    EXPECT_TRUE(piecking.enabled());
    putPlayer({-8, 0, -8});
    world->stepFrames(2);
    // Despite its name, isOutside is true while the player stands inside this zone, and peeking is
    // disabled for just that time.
    EXPECT_TRUE(game::Outsidertrigger::isOutside);
    EXPECT_FALSE(piecking.enabled()) << "no peeking while standing in the zone";
    putPlayer({0, 0, -13});
    world->stepFrames(2);
    EXPECT_FALSE(game::Outsidertrigger::isOutside);
    EXPECT_TRUE(piecking.enabled());
}

TEST_F(ZoneTest, TheCursorStaysLockedAndHidden) {
    auto& input = engine::Input::of(*world);
    // Both settings are undone by hand, so a single step must restore them; locking once at the
    // start would not pass.
    input.cursorLockState = engine::CursorLockMode::None;
    input.cursorVisible = true;
    world->step();
    EXPECT_EQ(input.cursorLockState, engine::CursorLockMode::Locked);
    EXPECT_FALSE(input.cursorVisible);
}

}  // namespace
