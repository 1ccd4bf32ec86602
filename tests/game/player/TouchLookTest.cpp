// Touch look: the pad's per-frame delta, the index it tracks, and Look handing the pad and
// the stick to the first-person input; the whole chain turns the player.

#include <gtest/gtest.h>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FirstPersonInput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Look.h"
#include "game/player/MovementStick.h"
#include "game/player/Touchscreen.h"
#include "tests/TestPrinters.h"
#include "tests/game/GameWorld.h"

using engine::Vec2;

namespace {

class TouchLookTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        start(0);
        input = &engine::Input::of(world);
        engine::EventSystem::of(world);
        engine::GameObject& canvas = addCanvas();
        // The pad covers the right half of the 1920x1080 screen.
        engine::GameObject& padObject = world.createObject("TouchPad", &canvas);
        auto& rect = padObject.addComponent<engine::RectTransform>();
        rect.anchorMin = {0.5f, 0.f};
        rect.anchorMax = {1.f, 1.f};
        rect.sizeDelta = Vec2(0);
        pad = &padObject.addComponent<game::Touchscreen>();
        auto& events = padObject.addComponent<engine::PointerEvents>();
        events.onPointerDown.push_back(binding("TouchBegin"));
        events.onPointerUp.push_back(binding("TouchEnd"));
    }
    engine::Binding binding(const char* operation) {
        engine::Binding b;
        b.target = pad;
        b.operation = game::Touchscreen::staticType().operation(operation);
        return b;
    }

    engine::Input* input = nullptr;
    game::Touchscreen* pad = nullptr;
};

TEST_F(TouchLookTest, ADragGivesOldMinusNewEachFrameAndNothingWhenIdle) {
    world.stepFrames(3);
    EXPECT_EQ(pad->TouchDist, Vec2(0));
    const int finger = input->touchDown({1200, 500});
    world.step();
    EXPECT_TRUE(pad->Pressed);
    EXPECT_EQ(pad->touchID, 0);
    EXPECT_EQ(pad->TouchDist, Vec2(0));
    input->touchMove(finger, {1210, 500});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(-10, 0)) << "a drag to the right gives a negative x";
    input->touchMove(finger, {1210, 530});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0, -30)) << "a drag upward gives a negative y";
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0)) << "a finger held still";
    input->touchUp(finger);
    world.step();
    EXPECT_FALSE(pad->Pressed);
    EXPECT_EQ(pad->touchID, -1);
    EXPECT_EQ(pad->PointerOld, Vec2(1210, 530)) << "the last position is kept";
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0));
}

TEST_F(TouchLookTest, APressAtTheScreenOriginNeverGivesADelta) {
    pad->gameObject().getComponent<engine::RectTransform>()->anchorMin = Vec2(0);  // the whole screen
    const int finger = input->touchDown({0, 0});
    world.step();
    ASSERT_TRUE(pad->Pressed);
    ASSERT_EQ(pad->touchID, 0);
    for (Vec2 at : {Vec2(50, 0), Vec2(400, 260)}) {
        input->touchMove(finger, at);
        world.step();
        EXPECT_EQ(pad->TouchDist, Vec2(0));
    }
    EXPECT_EQ(pad->PointerOld, Vec2(0));
}

TEST_F(TouchLookTest, ThePadFollowsAnIndexSoAnEarlierFingerLiftingShiftsIt) {
    const int stickFinger = input->touchDown({200, 200});  // off the pad, index 0
    world.step();
    const int lookFinger = input->touchDown({1500, 500});
    world.step();
    ASSERT_EQ(pad->touchID, 1);
    input->touchMove(lookFinger, {1490, 500});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(10, 0));
    // The first finger lifts: it shows once as ended, then the look finger is index 0 and
    // index 1 is past the end of the list.
    input->touchUp(stickFinger);
    world.step();
    world.step();
    EXPECT_EQ(input->touchCount(), 1);
    input->touchMove(lookFinger, {1400, 500});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0)) << "index 1 is past the end: no delta";
    // A new finger lands elsewhere and takes index 1: the pad now follows it.
    const int other = input->touchDown({300, 900});
    world.step();
    input->touchMove(other, {320, 900});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(-20, 0)) << "the pad follows whichever touch has its index";
}

TEST_F(TouchLookTest, APressMatchingNoTouchKeepsTheIndex) {
    pad->TouchBegin({Vec2(700, 700), 0});
    EXPECT_EQ(pad->touchID, -1);
    EXPECT_TRUE(pad->Pressed);
    world.stepFrames(2);
    EXPECT_EQ(pad->TouchDist, Vec2(0));
}

TEST_F(TouchLookTest, LookHandsThePadAndTheStickToTheInputAndTheViewTurns) {
    engine::GameObject& player = world.createObject("Player");
    player.addComponent<engine::CharacterController>();
    auto& fpInput = player.addComponent<engine::FirstPersonInput>();
    auto& look = player.addComponent<game::Look>();
    auto& controller = player.addComponent<engine::FirstPersonController>();
    controller.RotationSpeed = 6.f;
    auto& stick = world.createObject("Stick").addComponent<game::MovementStick>();
    look.touchscreen = pad;
    look.joystick = &stick;
    stick.difference = Vec2(0, 40);
    const int finger = input->touchDown({1200, 500});
    world.step();
    input->touchMove(finger, {1210, 500});
    world.step();
    EXPECT_EQ(fpInput.move, Vec2(0, 40));
    EXPECT_EQ(fpInput.look, Vec2(-10, 0));
    const engine::Vec3 f = player.transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 10.f * 6.f / 60.f, 1e-3f) << "dragging right turns right";
    look.joystick = nullptr;
    look.touchscreen = nullptr;
    stick.difference = Vec2(5, 5);
    world.step();
    EXPECT_EQ(fpInput.move, Vec2(0, 40)) << "a missing reference leaves the input alone";
}

// The HUD hides while a finger drags on the pad (the CCTV view, a cinematic): the pad lets go,
// so its last delta does not keep turning the view, and once the HUD is back it does not
// follow a finger that never landed on it.
TEST_F(TouchLookTest, HidingThePadWhileDraggingStopsTheLook) {
    const int finger = input->touchDown({1200, 500});
    world.step();
    input->touchMove(finger, {1230, 500});
    world.step();
    ASSERT_EQ(pad->TouchDist, Vec2(-30, 0));
    pad->gameObject().setActive(false);
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0)) << "a hidden pad keeps handing on its last delta";
    EXPECT_FALSE(pad->Pressed);
    EXPECT_EQ(pad->touchID, -1);
    input->touchUp(finger);
    world.step();
    pad->gameObject().setActive(true);
    const int stickFinger = input->touchDown({200, 200});  // off the pad, index 0
    world.step();
    input->touchMove(stickFinger, {260, 200});
    world.step();
    EXPECT_EQ(pad->TouchDist, Vec2(0)) << "the pad follows a finger that is not on it";
}

}  // namespace
