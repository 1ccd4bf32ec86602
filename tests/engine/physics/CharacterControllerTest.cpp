// The character controller: ground contact, sliding along walls, steps, and its velocity.

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using physicstest::PhysicsFixture;

namespace {

class CharacterControllerTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        player = &world.createObject("Player");
        controller = &player->addComponent<engine::CharacterController>();
        controller->center = Vec3(0, 1, 0);  // the object stands at the capsule's feet
    }
    // Moves by the same displacement for n frames, stepping the World after each.
    void walk(const Vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->move(perFrame);
            world.step();
        }
    }
    Vec3 position() const { return player->transform().position(); }

    engine::GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, StandsGroundedOnAFloorUnderGravity) {
    floor();
    player->transform().setPosition({0, 1, 0});
    walk({0, -0.2f, 0}, 20);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(position().y, controller->skinWidth, 0.03f) << "it rests on the floor, not in it";
    EXPECT_TRUE(controller->collisionFlags() & engine::CollidedBelow);
}

TEST_F(CharacterControllerTest, IsNotGroundedInTheAir) {
    floor();
    player->transform().setPosition({0, 5, 0});
    walk({0.05f, -0.1f, 0}, 3);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_NEAR(position().y, 4.7f, 1e-4f);
    EXPECT_NEAR(position().x, 0.15f, 1e-4f);
}

TEST_F(CharacterControllerTest, ReportsTheVelocityOfItsLastMove) {
    floor();
    walk({0.1f, -0.01f, 0.05f}, 10);
    const float dt = world.time().deltaTime;
    controller->move({0.1f, -0.01f, 0.05f});
    EXPECT_NEAR(controller->velocity().x, 0.1f / dt, 0.01f);
    EXPECT_NEAR(controller->velocity().z, 0.05f / dt, 0.01f);
    EXPECT_NEAR(controller->velocity().y, 0.f, 0.01f) << "the floor stopped the downward part";
    controller->move(Vec3(0));
    EXPECT_EQ(controller->velocity(), Vec3(0));
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    floor();
    box("Wall", {2.5f, 2, 0}, {1, 4, 40});  // its face is the plane x = 2
    walk({0.1f, -0.05f, 0.1f}, 60);
    EXPECT_LE(position().x, 2.f - controller->radius + 1e-3f);
    EXPECT_GT(position().x, 1.f);
    EXPECT_GT(position().z, 5.f) << "the along-wall part of the move is kept";
    EXPECT_TRUE(controller->collisionFlags() & engine::CollidedSides);
    EXPECT_TRUE(controller->isGrounded());
}

// Walking into a ledge: a low one is climbed, a high one stops the walker.
struct StepCase {
    const char* label;
    float ledge;   // height of the ledge's top
    bool climbed;  // the walker ends up on top
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.label;
}

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToItsStepOffset) {
    floor();
    const float h = GetParam().ledge;
    box("Ledge", {0, h * 0.5f, 4}, {4, h, 4});  // its near face is the plane z = 2
    walk({0, -0.1f, 0.05f}, 120);
    if (GetParam().climbed) {
        EXPECT_GT(position().z, 2.5f);
        EXPECT_NEAR(position().y, h + controller->skinWidth, 0.05f);
        EXPECT_TRUE(controller->isGrounded());
    } else {
        EXPECT_LT(position().z, 2.f - controller->radius + 1e-3f);
        EXPECT_NEAR(position().y, controller->skinWidth, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledges, StepTest,
                         ::testing::Values(StepCase{"LowStep", 0.2f, true},
                                           StepCase{"HighLedge", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
