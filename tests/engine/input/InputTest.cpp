// The touch list as the game's began-touch test and touch pad read it.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenRect.h"

using engine::Input;
using engine::ScreenRect;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Checks how touches, keys and device values fed to the input system appear frame by frame. Each
// test feeds events, then calls world.step() to make them visible, so every step stands for one
// frame and the order of feeding and stepping is what is tested. The fixture gives each test a
// fresh world with its own input system, plus a screen area for asking whether a touch began
// inside it. Touches go from Began through Moved or Stationary to Ended, and leave the list one
// frame later.
class InputTest : public ::testing::Test {
  protected:
    engine::World world;
    // Must stay declared after world, since members are initialised in order and this one calls
    // into it.
    Input& input = world.addSystem<Input>();

    // The began-touch test of the look probe: a touch inside the area that landed this frame.
    bool beganInside(const ScreenRect& area) const {
        for (const Touch& t : input.touches())
            if (area.contains(t.position) && t.phase == TouchPhase::Began) return true;
        return false;
    }
    const ScreenRect area{{100.f, 100.f}, {200.f, 200.f}};
};

TEST_F(InputTest, HeldTouchIsBeganOnlyInTheFrameItLands) {
    const int finger = input.touchDown({150.f, 150.f});
    EXPECT_EQ(input.touchCount(), 0) << "nothing lands before the next frame";
    world.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(beganInside(area));
    EXPECT_TRUE(input.mainPointerPressedThisFrame());
    EXPECT_TRUE(input.anyKeyDown());
    for (int frame = 0; frame < 3; ++frame) {
        world.step();
        EXPECT_FALSE(beganInside(area));
        EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
        EXPECT_FALSE(input.mainPointerPressedThisFrame());
        EXPECT_FALSE(input.anyKeyDown());
    }
    input.touchUp(finger);
    world.step();
    ASSERT_EQ(input.touchCount(), 1);
    // A lifted touch stays listed for one frame as Ended, so its release can be seen before the
    // list empties.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    world.step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchThatSlidesIntoTheAreaNeverBeganThere) {
    const int finger = input.touchDown({50.f, 50.f});
    world.step();
    EXPECT_FALSE(beganInside(area));
    input.touchMove(finger, {150.f, 150.f});
    world.step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(100.f, 100.f));
    // The touch is now inside the area, but its phase is Moved, so position alone does not count
    // as a landing.
    EXPECT_FALSE(beganInside(area));
    world.step();
    EXPECT_FALSE(beganInside(area));
}

TEST_F(InputTest, ThirdFingerLandingWhileTwoAreHeldBeganAndIsListedLast) {
    input.touchDown({10.f, 10.f});
    input.touchDown({20.f, 20.f});
    world.step();
    EXPECT_TRUE(input.mainPointerPressedThisFrame());
    world.step();
    input.touchDown({150.f, 150.f});
    world.step();
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_TRUE(beganInside(area));
    EXPECT_EQ(input.touch(2).position, Vec2(150.f, 150.f));
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.mainPointerPressedThisFrame())
        << "only the first finger of a gesture is the main pointer";
    // Any landing finger counts here, unlike the main pointer test above.
    EXPECT_TRUE(input.anyKeyDown());
}

TEST_F(InputTest, LiftingAnEarlierFingerShiftsLaterOnesDownTheList) {
    const int first = input.touchDown({10.f, 10.f});
    input.touchDown({20.f, 20.f});
    world.step();
    input.touchUp(first);
    world.step();
    // The first step still lists the lifted finger as Ended; only the second removes it and moves
    // the other finger to index 0.
    world.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, Vec2(20.f, 20.f));
}

TEST_F(InputTest, TapLandsThenLiftsAndUpBeforeDownWaitsAFrame) {
    input.tap({150.f, 150.f});
    world.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    world.step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);

    // Down and up fed in the same frame: the touch is still seen landing first.
    const int finger = input.touchDown({150.f, 150.f});
    // The lift is held back a frame, so a touch shorter than one frame still shows both Began and
    // Ended.
    input.touchUp(finger);
    world.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    world.step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    input.keyPress("Escape");
    world.step();
    // Pressed as "Escape" but found as "escape": the case of the name does not matter here.
    EXPECT_TRUE(input.keyDown("escape"));
    EXPECT_TRUE(input.anyKeyDown());
    world.step();
    EXPECT_FALSE(input.keyDown("escape"));
    EXPECT_TRUE(input.key("escape"));
    input.keyRelease("escape");
    world.step();
    EXPECT_TRUE(input.keyUp("escape"));
    EXPECT_FALSE(input.key("escape"));

    // A tap is a press and its release in one call; the key is down for one frame and no longer
    // held in the next.
    input.keyTap("q");
    world.step();
    EXPECT_TRUE(input.keyDown("q"));
    world.step();
    EXPECT_FALSE(input.key("q"));
}

TEST_F(InputTest, AccelerationAndScreenSize) {
    EXPECT_EQ(input.screenSize(), Vec2(1920.f, 1080.f));
    // One bad dimension refuses the whole size: the valid height of 100 is not taken either.
    input.setScreenSize({0.f, 100.f});
    EXPECT_EQ(input.screenSize(), Vec2(1920.f, 1080.f)) << "a non-positive size is refused";
    input.setAcceleration({0.f, -2.f, 0.f});
    // Like touches, a new acceleration is seen only after the next step, so readings stay constant
    // within a frame.
    EXPECT_EQ(input.acceleration(), engine::Vec3(0.f));
    world.step();
    EXPECT_EQ(input.acceleration(), engine::Vec3(0.f, -2.f, 0.f));
}

}  // namespace
