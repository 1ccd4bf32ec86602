// The movement stick's own members: the difference it hands on, fixed and floating modes,
// the threshold and the base hidden on release.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/player/MovementStick.h"
#include "tests/game/GameWorld.h"

using engine::Vec2;

namespace {

// Equal within a thousandth of a canvas unit, printed readably.
::testing::AssertionResult near(Vec2 got, Vec2 want) {
    // The distance between the points is compared, not each axis. A NaN makes the comparison false
    // and so fails the check.
    if (glm::length(got - want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
}

// Tests call build first, since input and stick are null until then. Touches are queued on input
// and take effect in the following world.step, while holdByKeys is checked without a step in
// between.
class MovementStickTest : public gametest::GameWorld {
  protected:
    // A stick area over the lower left of the screen with a base of radius (100, 50) at (300, 300).
    void build(bool dynamic, float threshold = 1.f) {
        // The mode is a static member shared by all sticks and it outlives a test, so build sets
        // it each time, before the stick exists.
        game::MovementStick::isDynamic = dynamic;
        start(0);
        input = &engine::Input::of(world);
        engine::EventSystem::of(world);
        engine::GameObject& canvas = addCanvas();
        engine::GameObject& area = world.createObject("StickArea", &canvas);
        // Centred at (300, 300) with size 600, the area spans 0 to 600 on both axes. Presses have
        // to land inside it to reach the stick.
        rect(area, Vec2(0), {300, 300}, {600, 600});
        engine::GameObject& base = world.createObject("Base", &area);
        // The radii differ, 100 across and 50 up, so a result scaled by the wrong axis cannot pass
        // unnoticed.
        rect(base, Vec2(0.5f), {0, 0}, {200, 100});
        engine::GameObject& knob = world.createObject("Handle", &base);
        rect(knob, Vec2(0.5f), {0, 0}, {60, 60});
        stick = &area.addComponent<game::MovementStick>();
        stick->background = base.getComponent<engine::RectTransform>();
        stick->handle = knob.getComponent<engine::RectTransform>();
        stick->moveThreshold = threshold;
        // Creation code runs in this step, so the references and the threshold must be set before
        // it. The negative threshold test relies on that order.
        world.step();
    }
    // With both anchors on one point, sizeDelta is the full size of the rectangle rather than an
    // addition to the parent's size.
    static void rect(engine::GameObject& o, Vec2 anchor, Vec2 at, Vec2 size) {
        auto& r = o.addComponent<engine::RectTransform>();
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = at;
        r.sizeDelta = size;
    }
    Vec2 baseCentre() const { return stick->background->screenRect().center(); }
    // Reads the base's own flag, so a hidden parent alone does not make this false.
    bool baseShown() const { return stick->background->gameObject().activeSelf(); }
    void moveTo(int finger, Vec2 at) {
        input->touchMove(finger, at);
        world.step();
    }

    engine::Input* input = nullptr;
    game::MovementStick* stick = nullptr;
};

TEST_F(MovementStickTest, FixedModeHandsOnTheRawOffsetInCanvasUnits) {
    build(false);
    const int finger = input->touchDown({300, 300});
    world.step();
    EXPECT_TRUE(baseShown());
    moveTo(finger, {350, 325});
    EXPECT_TRUE(near(stick->difference, Vec2(50, 25))) << "half a radius on each axis";
    // The finger is 400 / 100 = 4 radii out. The difference keeps all 400 units, while input() is
    // cut to length 1.
    moveTo(finger, {700, 300});
    EXPECT_TRUE(near(stick->difference, Vec2(400, 0))) << "no limit at the rim";
    EXPECT_TRUE(near(stick->input(), Vec2(1, 0))) << "the handle keeps to the rim";
    EXPECT_TRUE(near(baseCentre(), Vec2(300, 300))) << "a fixed base stays put";
    input->touchUp(finger);
    world.step();
    EXPECT_TRUE(near(stick->difference, Vec2(0)));
    EXPECT_TRUE(near(stick->input(), Vec2(0)));
    EXPECT_FALSE(baseShown()) << "the base hides on release";
    input->touchDown({320, 300});
    world.step();
    EXPECT_TRUE(baseShown()) << "and shows again at the next press";
}

TEST_F(MovementStickTest, FloatingModeFollowsTheFingerPastTheThresholdAndHoldsTheLastDifference) {
    build(true);
    EXPECT_FALSE(baseShown()) << "a floating stick waits hidden";
    const int finger = input->touchDown({200, 250});
    world.step();
    EXPECT_TRUE(baseShown());
    EXPECT_TRUE(near(baseCentre(), Vec2(200, 250))) << "the base comes to the finger";
    // 60 / 100 = 0.6 radii, below the threshold of 1.
    moveTo(finger, {260, 250});
    EXPECT_TRUE(near(stick->difference, Vec2(0))) << "inside the threshold nothing is handed on";
    moveTo(finger, {500, 250});  // 3 radii out: 2 past the threshold
    // (500 - 200) / 100 - 1 = 2 radii, times 100 gives 200. Moving the base by that much, from 200
    // to 400, leaves the finger exactly one threshold away from it.
    EXPECT_TRUE(near(stick->difference, Vec2(200, 0)));
    EXPECT_TRUE(near(baseCentre(), Vec2(400, 250))) << "the base followed by the difference";
    // Measured from the base at 400 the finger is 0.6 radii out. That neither writes a new
    // difference nor clears the old one; only letting go does.
    moveTo(finger, {460, 250});  // back inside the threshold of the moved base
    EXPECT_TRUE(near(stick->difference, Vec2(200, 0)))
        << "the last difference holds: the player keeps walking";
    world.stepFrames(5);
    EXPECT_TRUE(near(stick->difference, Vec2(200, 0))) << "a finger held still too";
    input->touchUp(finger);
    world.step();
    EXPECT_TRUE(near(stick->difference, Vec2(0)));
    EXPECT_FALSE(baseShown());
}

TEST_F(MovementStickTest, ANegativeThresholdIsMadePositiveAtCreation) {
    build(true, -0.5f);
    EXPECT_EQ(stick->moveThreshold, 0.5f);
    const int finger = input->touchDown({300, 300});
    world.step();
    // The vertical radius is 50, so the finger is 50 / 50 = 1 radius out and the difference is (1
    // - 0.5) * 50 = 25.
    moveTo(finger, {300, 350});  // one radius up: half past the threshold
    EXPECT_NEAR(stick->difference.x, 0.f, 1e-4f);
    EXPECT_NEAR(stick->difference.y, 25.f, 1e-4f);
}

TEST_F(MovementStickTest, SetDynamicSwitchesEveryStick) {
    build(false);
    // Called on one stick, but it writes the static flag, which is why the next line reads it from
    // the class.
    stick->SetDynamic(true);
    EXPECT_TRUE(game::MovementStick::isDynamic);
    const int finger = input->touchDown({100, 100});
    world.step();
    EXPECT_TRUE(near(baseCentre(), Vec2(100, 100)));
    input->touchUp(finger);
    world.step();
    stick->SetDynamic(false);
    // The base is not sent back to its starting place at (300, 300); it stays where the last
    // floating press put it.
    input->touchDown({150, 150});
    world.step();
    EXPECT_TRUE(near(baseCentre(), Vec2(100, 100))) << "a fixed stick leaves its base where it is";
}

// The HUD hides while the player walks (the CCTV view, a cinematic): the stick lets go, so the
// player does not walk on with no finger on it, before or after the HUD comes back.
TEST_F(MovementStickTest, HidingTheStickWhileWalkingStopsTheWalk) {
    build(false);
    // One stick goes through both modes in turn. The same drag of 350 units gives 350 in fixed
    // mode and (3.5 - 1) * 100 = 250 in floating mode.
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "floating" : "fixed");
        stick->SetDynamic(dynamic);
        const int finger = input->touchDown({300, 300});
        world.step();
        moveTo(finger, {650, 300});
        ASSERT_GT(stick->difference.x, 0.f);
        // The finger is still down here, so the difference has to be cleared by the hiding itself.
        // The release comes later, while the stick is inactive.
        stick->gameObject().setActive(false);
        world.step();
        EXPECT_TRUE(near(stick->difference, Vec2(0)));
        input->touchUp(finger);
        world.step();
        stick->gameObject().setActive(true);
        world.stepFrames(2);
        EXPECT_TRUE(near(stick->difference, Vec2(0)));
        EXPECT_FALSE(baseShown()) << "the base hides as on a release";
    }
}

TEST_F(MovementStickTest, ASceneLoadWhileTheStickIsHeldTearsItDownCleanly) {
    build(true);
    const int finger = input->touchDown({300, 300});
    world.step();
    moveTo(finger, {650, 300});
    ASSERT_GT(stick->difference.x, 0.f);
    // The stick's object goes with the old scene, so the stick pointer must not be used from here
    // on. The move and the release that follow concern a finger whose stick is gone.
    world.loadScene(0);
    world.step();
    moveTo(finger, {700, 300});
    input->touchUp(finger);
    world.stepFrames(2);
    EXPECT_EQ(world.findObject("StickArea"), nullptr);
}

}  // namespace

namespace {

// Desktop keys hold the stick as a thumb would: at full push the walk is one radius (fixed)
// or one radius past the threshold (floating), a diagonal splits it, and a release resets it.
TEST_F(MovementStickTest, KeysPushTheStickInBothModes) {
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "floating" : "fixed");
        // The threshold of 1.5 differs from one radius, so a floating walk that still included it
        // would be 125 instead of 50. Each pass points stick at a newly built one.
        build(dynamic, 1.5f);
        stick->holdByKeys({0, 1});
        EXPECT_TRUE(stick->heldByKeys());
        EXPECT_TRUE(near(stick->difference, Vec2(0, 50))) << "forward, a radius of (100, 50)";
        EXPECT_TRUE(baseShown());
        world.stepFrames(3);
        stick->holdByKeys({0, 1});  // the same keys, frame after frame
        EXPECT_TRUE(near(stick->difference, Vec2(0, 50))) << "a held push keeps the walk";
        // Normalised, each part is about 0.707, so the difference is about (70.7, 35.4): the push
        // has length 1 before the radii scale it.
        const Vec2 d = glm::normalize(Vec2(1, 1));
        stick->holdByKeys(d);
        EXPECT_TRUE(near(stick->difference, d * Vec2(100, 50)));
        if (!dynamic) {
            EXPECT_TRUE(near(stick->input(), d)) << "the handle shows the push";
        }
        // A zero vector is how the keys report their release.
        stick->holdByKeys({0, 0});
        EXPECT_FALSE(stick->heldByKeys());
        EXPECT_TRUE(near(stick->difference, Vec2(0)));
        EXPECT_TRUE(near(stick->input(), Vec2(0)));
        EXPECT_FALSE(baseShown());
    }
}

TEST_F(MovementStickTest, KeysGiveWayToAFingerAndToAHiddenStick) {
    build(false);
    const int finger = input->touchDown({300, 300});
    world.step();
    moveTo(finger, {350, 300});
    // Whoever holds the stick first keeps it. This push is refused outright, so the 50 units from
    // the finger stand.
    stick->holdByKeys({0, 1});
    EXPECT_FALSE(stick->heldByKeys());
    EXPECT_TRUE(near(stick->difference, Vec2(50, 0))) << "the finger keeps the stick";
    input->touchUp(finger);
    world.step();

    stick->holdByKeys({0, 1});
    const int late = input->touchDown({300, 300});
    world.step();
    // If the finger had the stick, this move would give (100, 0).
    moveTo(late, {400, 300});
    EXPECT_TRUE(near(stick->difference, Vec2(0, 50))) << "a finger does not take over from the keys";
    input->touchUp(late);
    world.step();

    stick->gameObject().setActive(false);
    EXPECT_TRUE(near(stick->difference, Vec2(0))) << "hiding lets the keys go";
    // An inactive stick refuses a new push, so keys held down while the HUD is hidden cannot start
    // a walk.
    stick->holdByKeys({1, 0});
    EXPECT_FALSE(stick->heldByKeys());
    EXPECT_TRUE(near(stick->difference, Vec2(0)));
}

}  // namespace
