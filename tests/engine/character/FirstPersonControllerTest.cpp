// The first-person controller: walking against walls, steps and slopes, gravity and jumps,
// and the view rotation by its input's look.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/character/FirstPersonController.h"
#include "engine/character/FirstPersonInput.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class FirstPersonControllerTest : public physicstest::PhysicsFixture {
  protected:
    // The body is 1.8 m high with its centre at 0.9 m, so the player's origin lies at its feet and
    // position().y reads as the height above the ground. The camera hangs below the player at eye
    // height: yaw is read from the player and pitch from the camera.
    void SetUp() override {
        world.startAt(0);
        engine::Input::of(world);
        player = &world.createObject("Player");
        body = &player->addComponent<engine::CharacterController>();
        body->height = 1.8f;
        body->radius = 0.3f;
        body->center = Vec3(0, 0.9f, 0);
        input = &player->addComponent<engine::FirstPersonInput>();
        controller = &player->addComponent<engine::FirstPersonController>();
        camera = &world.createObject("Camera", player);
        camera->transform().setLocalPosition(Vec3(0, 1.6f, 0));
        controller->cameraTarget = camera;
    }
    // Holds the stick for a number of seconds at 60 frames a second.
    void walk(Vec2 move, float seconds) {
        input->move = move;
        // Rounded rather than cut, as a product like 0.29 * 100 can land just under the whole
        // number and lose a frame.
        world.stepFrames(static_cast<int>(std::lround(seconds * 60.f)));
        // The stick is let go, so later steps of the same test do not keep pushing the player.
        input->move = Vec2(0);
    }
    Vec3 position() const { return player->transform().position(); }
    // 0 faces +z and the angle grows towards +x, so a right turn is positive. The result lies
    // between -180 and 180 degrees.
    float yaw() const {
        const Vec3 f = player->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    // The world owns these objects; the pointers are plain references into it and are set anew for
    // each test by SetUp.
    engine::GameObject* player = nullptr;
    engine::GameObject* camera = nullptr;
    engine::CharacterController* body = nullptr;
    engine::FirstPersonInput* input = nullptr;
    engine::FirstPersonController* controller = nullptr;
};

// --- walking ---

struct PaceCase {
    const char* name;
    // The raw stick value, which may be longer than 1.
    Vec2 move;
    bool sprint;
    Vec3 direction;  // where the player goes, facing +z
    float speed;     // metres a second once up to speed
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Pace : public FirstPersonControllerTest, public ::testing::WithParamInterface<PaceCase> {};

// The first 30 frames of movement bring the player up to speed and are not measured. The next 60
// last one second, so the distance covered equals the speed in metres a second.
TEST_P(Pace, WalksAtItsSpeedInTheStickDirectionOnlyOnceUpToSpeed) {
    const PaceCase& c = GetParam();
    floor();
    world.stepFrames(10);  // settle on the floor
    input->sprint = c.sprint;
    input->move = c.move;
    world.stepFrames(30);
    const Vec3 from = position();
    world.stepFrames(60);
    const Vec3 moved = position() - from;
    EXPECT_NEAR(glm::length(moved), c.speed, 0.02f);
    // The dot product of two unit vectors is the cosine of the angle between them, so this allows
    // about 2.5 degrees of drift.
    EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.f, 1e-3f);
    EXPECT_TRUE(controller->grounded);
    EXPECT_NEAR(moved.y, 0.f, 1e-3f) << "level ground keeps the height";
}

// A long push gives no extra speed: {0, 120} and the diagonal {-1, -1}, of length 1.41, both walk
// at 2 m/s.
INSTANTIATE_TEST_SUITE_P(
    Moves, Pace,
    ::testing::Values(PaceCase{"Forward", {0, 1}, false, {0, 0, 1}, 2.f},
                      PaceCase{"ForwardFarPastTheRim", {0, 120}, false, {0, 0, 1}, 2.f},
                      PaceCase{"Right", {35, 0}, false, {1, 0, 0}, 2.f},
                      PaceCase{"BackLeft", {-1, -1}, false, {-0.70710678f, 0, -0.70710678f}, 2.f},
                      PaceCase{"Sprint", {0, 1}, true, {0, 0, 1}, 4.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstPersonControllerTest, WalksAlongItsOwnFacing) {
    floor();
    // A yaw of 90 degrees turns forward from +z to +x, so the stick's forward must now move the
    // player along x and leave z alone.
    player->transform().setEulerAngles(Vec3(0, 90, 0));
    walk({0, 1}, 1.f);
    EXPECT_GT(position().x, 1.5f);
    EXPECT_NEAR(position().z, 0.f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, AnalogMovementWalksSlowerForASmallPush) {
    floor();
    input->analogMovement = true;
    walk({0, 0.5f}, 2.f);
    // Half a push gives half of 2 m/s, so 2 s cover 2 m, less about 0.025 m lost while speeding
    // up: 1.975 m.
    EXPECT_NEAR(position().z, 2.f * 1.f - 0.5f * 0.05f, 0.03f) << "1 m/s after a short speed-up";
}

TEST_F(FirstPersonControllerTest, AWallStopsItAndItSlidesAlong) {
    floor();
    box("Wall", {0, 1.5f, 2.5f}, {10, 3, 1});  // face at z = 2
    walk({0, 1}, 3.f);
    // The centre can come no nearer than one radius to the face: 2 - 0.3 = 1.7 m. Without the
    // wall, 3 s would carry the player to nearly 6 m.
    EXPECT_LE(position().z, 2.f - body->radius + 1e-3f);
    EXPECT_GT(position().z, 1.4f);
    // Half of this push goes into the wall and is lost; the sideways half has to survive.
    walk({1, 1}, 1.f);
    EXPECT_LE(position().z, 2.f - body->radius + 1e-3f);
    EXPECT_GT(position().x, 1.f) << "the part along the wall is kept";
}

struct StepCase {
    const char* name;
    float height;  // of the ledge in the way
    bool climbed;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class Steps : public FirstPersonControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsWhatTheStepHeightAllows) {
    const StepCase& c = GetParam();
    floor();
    // The box is placed by its centre, so half the height puts its bottom on the floor and its top
    // at the tested height.
    box("Ledge", {0, c.height / 2.f, 3.f}, {4, c.height, 2});  // from z = 2 to z = 4
    // 2 s at 2 m/s make a little under 4 m, so a player who climbed is still on the ledge and has
    // not walked off its far end.
    walk({0, 1}, 2.f);
    if (c.climbed) {
        EXPECT_GT(position().z, 2.5f);
        EXPECT_NEAR(position().y, c.height, 0.1f);
        EXPECT_TRUE(controller->grounded);
    } else {
        EXPECT_LT(position().z, 2.f);
        EXPECT_LT(position().y, 0.1f);
    }
}

// 0.28 m is the edge case that must still be climbed; 0.6 m is well beyond it and has to act as a
// wall.
INSTANTIATE_TEST_SUITE_P(Ledges, Steps,
                         ::testing::Values(StepCase{"Low", 0.2f, true},
                                           StepCase{"AtTheStepHeight", 0.28f, true},
                                           StepCase{"High", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstPersonControllerTest, StaysOnTheGroundUpAndDownASlope) {
    floor();
    // A 30 degree ramp rising along +z from z = 1 to its top at about z = 6.2, then a landing.
    engine::GameObject& ramp = box("Ramp", {0, 0, 3.6f}, {4, 0.2f, 6});
    ramp.transform().setEulerAngles(Vec3(-30, 0, 0));
    box("Landing", {0, 1.45f, 9}, {4, 0.2f, 6});
    world.stepFrames(10);
    int airborne = 0;
    input->move = Vec2(0, 1);
    // 240 frames are 4 s, up to 8 m of walking, enough to reach the landing from the start and to
    // come back down in the second loop.
    for (int i = 0; i < 240; ++i) {
        world.step();
        airborne += !controller->grounded;
    }
    EXPECT_GT(position().y, 1.3f) << "it walked up onto the landing";
    // A few frames off the ground are allowed for the edges where floor, ramp and landing meet. A
    // player hopping along the slope would collect far more.
    EXPECT_LE(airborne, 3) << "grounded all the way up";
    airborne = 0;
    input->move = Vec2(0, -1);
    for (int i = 0; i < 240; ++i) {
        world.step();
        airborne += !controller->grounded;
    }
    EXPECT_LT(position().y, 0.1f) << "and back down to the floor";
    // Going down is the harder half: moving level off a slope leaves the ground a little in each
    // frame unless the controller holds the player down.
    EXPECT_LE(airborne, 3) << "without hopping down the slope";
}

TEST_F(FirstPersonControllerTest, FallsUnderItsOwnGravityAndLands) {
    floor();
    player->transform().setPosition({0, 3, 0});
    world.stepFrames(6);
    EXPECT_FALSE(controller->grounded);
    EXPECT_LT(position().y, 2.95f);
    world.stepFrames(60);
    EXPECT_TRUE(controller->grounded);
    // The body comes to rest one skin width above the floor, not at 0.
    EXPECT_NEAR(position().y, body->skinWidth, 0.05f);
}

TEST_F(FirstPersonControllerTest, JumpsToItsJumpHeightOnlyFromTheGround) {
    floor();
    world.stepFrames(10);
    input->jump = true;
    float top = 0.f;
    for (int i = 0; i < 60; ++i) {
        world.step();
        // The peak is followed frame by frame, because the player is back on the floor when the
        // loop ends.
        top = std::max(top, position().y);
    }
    EXPECT_NEAR(top, controller->jumpHeight, 0.1f);
    EXPECT_TRUE(controller->grounded) << "landed again";
    player->transform().setPosition({0, 5, 0});
    // One step in the air lets the controller notice that it has left the ground before the jump
    // is asked for.
    world.step();
    input->jump = true;
    world.step();
    EXPECT_LT(controller->verticalVelocity(), 0.f) << "no jump in the air";
    // The request is used up even when it is refused; if it stayed set, the player would jump by
    // itself on touching down.
    EXPECT_FALSE(input->jump) << "and it is not kept for the landing";
}

TEST_F(FirstPersonControllerTest, NothingMovesWhilePaused) {
    floor();
    world.stepFrames(10);
    const Vec3 before = position();
    world.time().timeScale = 0.f;
    input->move = Vec2(0, 1);
    input->look = Vec2(-50, 0);
    world.stepFrames(30);
    // Exact equality is meant: the player has settled beforehand, and a paused frame may not shift
    // it even by a rounding error.
    EXPECT_EQ(position(), before);
    EXPECT_NEAR(yaw(), 0.f, 1e-4f) << "the frame time is 0, so is the turn";
}

// --- the view ---

struct LookCase {
    const char* name;
    Vec2 look;
    bool paused;
    const char* scheme;
    float yaw;    // degrees after one frame of 1/60 s
    float pitch;  // degrees after one frame
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewRotation : public FirstPersonControllerTest, public ::testing::WithParamInterface<LookCase> {};

// The body turns against look.x and the pitch follows look.y. For touch, -10 * 3 / 60 turns the
// yaw by +0.5 degrees and -20 * 3 / 60 moves the pitch by -1 degree.
TEST_P(ViewRotation, TurnsByLookTimesSpeedTimesFrameTime) {
    const LookCase& c = GetParam();
    controller->RotationSpeed = 3.f;
    controller->PauseRotate = c.paused;
    input->controlScheme = c.scheme;
    input->look = c.look;
    world.step();
    EXPECT_NEAR(yaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(controller->pitch, c.pitch, 1e-3f);
    // Euler angles are compared in the range 0 to 360, so a pitch of -1 is expected as 359, while
    // fmod brings 360 back to 0.
    EXPECT_NEAR(camera->transform().localEulerAngles().x, std::fmod(c.pitch + 360.f, 360.f), 1e-2f);
}

// The dead length applies to the whole vector: (0.09, 0.03) is about 0.095 long and turns nothing,
// while exactly 0.1 already turns. With KeyboardMouse the look is multiplied by the speed alone,
// so -2 * 3 gives 6 degrees in one frame.
INSTANTIATE_TEST_SUITE_P(
    Looks, ViewRotation,
    ::testing::Values(LookCase{"DragRightTurnsRight", {-10, 0}, false, "Touch", 10 * 3 / 60.f, 0},
                      LookCase{"DragUpLooksUp", {0, -20}, false, "Touch", 0, -20 * 3 / 60.f},
                      LookCase{"BelowTheDeadLength", {0.09f, 0.03f}, false, "Touch", 0, 0},
                      LookCase{"AtTheDeadLength", {-0.1f, 0}, false, "Touch", 0.1f * 3 / 60.f, 0},
                      LookCase{"PausedAtStoprotationZero", {-40, 40}, true, "Touch", 0, 0},
                      LookCase{"KeyboardMouseIgnoresTheFrameTime", {-2, 1}, false, "KeyboardMouse", 6, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstPersonControllerTest, PauseUsesStoprotationAndThePitchStaysClamped) {
    controller->PauseRotate = true;
    controller->Stoprotation = 60.f;
    input->look = Vec2(0, 1);
    world.step();
    // 1 * 60 / 60 = 1 degree: RotationSpeed plays no part while paused.
    EXPECT_NEAR(controller->pitch, 1.f, 1e-4f) << "Stoprotation is the speed while paused";
    controller->PauseRotate = false;
    controller->RotationSpeed = 600.f;
    // At speed 600 one unit of look is 10 degrees a frame, so these ask for 500 up to 300000
    // degrees. Steps of many full turns show that the pitch is clamped and not wrapped into the
    // range.
    for (Vec2 look : {Vec2(0, 50), Vec2(0, 300), Vec2(0, -400), Vec2(0, -5000), Vec2(0, 30000)}) {
        input->look = look;
        world.step();
        EXPECT_GE(controller->pitch, -90.f);
        EXPECT_LE(controller->pitch, 90.f);
    }
    EXPECT_EQ(controller->pitch, 90.f);
    input->look = Vec2(0, -3);
    world.step();
    // -3 * 10 = -30 degrees, counted from the clamped 90. Had the excess been stored, the view
    // would stay stuck at the limit.
    EXPECT_NEAR(controller->pitch, 60.f, 1e-3f) << "the pitch is kept between frames";
}

TEST_F(FirstPersonControllerTest, BadLookValuesTurnNothing) {
    // The y part is a valid 1, yet the pitch must stay 0, so one bad component discards the whole
    // look. A NaN added to the stored pitch would stay there in later frames.
    input->look = Vec2(std::nanf(""), 1);
    world.step();
    input->look = Vec2(INFINITY, 0);
    world.step();
    EXPECT_EQ(controller->pitch, 0.f);
    EXPECT_NEAR(yaw(), 0.f, 1e-6f);
}

}  // namespace
