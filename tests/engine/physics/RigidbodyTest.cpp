// Rigid bodies: gravity, the pose written back to the object, torque as a force.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using physicstest::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {
  protected:
    engine::Rigidbody& crate(const Vec3& position, bool gravity = true) {
        auto& body = box("Crate", position).addComponent<engine::Rigidbody>();
        body.useGravity = gravity;
        return body;
    }
};

TEST_F(RigidbodyTest, ABodyFallsOntoTheFloorAndItsObjectFollows) {
    floor();
    engine::Rigidbody& body = crate({0, 3, 0});
    world.stepFrames(30);
    const float midway = body.transform().position().y;
    EXPECT_LT(midway, 3.f);
    world.stepFrames(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyStaysWhereItIs) {
    engine::Rigidbody& body = crate({0, 3, 0}, false);
    world.stepFrames(60);
    EXPECT_EQ(body.transform().position(), Vec3(0, 3, 0));
}

TEST_F(RigidbodyTest, MovingTheObjectByHandMovesTheBody) {
    floor();
    engine::Rigidbody& body = crate({0, 3, 0});
    world.stepFrames(10);
    body.transform().setPosition({5, 0.5f, 5});
    world.stepFrames(30);
    EXPECT_NEAR(body.transform().position().x, 5.f, 1e-3f);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
}

// A body that came to rest (and sleeps) on a floor falls once the floor is taken away: disabled,
// or moved down by hand.
class RestingBodyTest : public RigidbodyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestingBodyTest, ABodyAtRestFallsWhenItsFloorGoesAway) {
    engine::GameObject& ground = floor();
    engine::Rigidbody& body = crate({0, 1, 0});
    world.stepFrames(240);  // lands, settles and falls asleep
    ASSERT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    if (std::string(GetParam()) == "Disabled")
        ground.getComponent<engine::BoxCollider>()->setEnabled(false);
    else
        ground.transform().setPosition({0, -3.5f, 0});
    world.stepFrames(60);
    if (std::string(GetParam()) == "Disabled")
        EXPECT_LT(body.transform().position().y, -1.f) << "nothing holds it up";
    else
        EXPECT_NEAR(body.transform().position().y, -2.5f, 0.05f) << "it lands on the floor where it is now";
}

INSTANTIATE_TEST_SUITE_P(Floors, RestingBodyTest, ::testing::Values("Disabled", "MovedDown"),
                         [](const auto& info) { return std::string(info.param); });

// A collider below a body's object, moved on its own, moves the body's shape with it.
TEST_F(RigidbodyTest, AChildColliderMovedUnderItsBodyIsHitWhereItIsNow) {
    engine::GameObject& cart = world.createObject("Cart");
    cart.transform().setPosition({0, 0, 5});
    cart.addComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& panel = world.createObject("Panel", &cart);
    panel.addComponent<engine::BoxCollider>();
    world.step();
    ASSERT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Cart");
    panel.transform().setLocalPosition({4, 0, 0});
    world.step();
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "") << "it left the first place";
    EXPECT_EQ(hitName(Vec3(4, 0, 0), Vec3(0, 0, 1)), "Cart");
}

// Gravity and drag changed while a body moves take effect from the next physics step.
TEST_F(RigidbodyTest, ABodyWithoutGravityStaysPutWhenTheWorldsGravityChanges) {
    engine::Rigidbody& body = crate({0, 3, 0}, false);
    world.stepFrames(10);
    physics.setGravity({0.f, -5.f, 2.f});
    world.stepFrames(30);
    EXPECT_EQ(body.transform().position(), Vec3(0, 3, 0));
}

TEST_F(RigidbodyTest, TheWorldsNewGravityPullsABodyThatUsesGravity) {
    engine::Rigidbody& body = crate({0, 3, 0});
    world.stepFrames(10);
    physics.setGravity({4.f, 0.f, 0.f});
    const Vec3 before = body.velocity();
    world.stepFrames(30);
    EXPECT_GT(body.velocity().x, 1.f);
    EXPECT_NEAR(body.velocity().y, before.y, 1e-3f) << "no pull downwards any more";
}

TEST_F(RigidbodyTest, SwitchingGravityOffAndOnStopsAndRestartsTheFall) {
    engine::Rigidbody& body = crate({0, 30, 0});
    world.stepFrames(20);
    body.useGravity = false;
    world.step();
    const float speed = body.velocity().y;
    ASSERT_LT(speed, -1.f);
    world.stepFrames(20);
    EXPECT_NEAR(body.velocity().y, speed, 1e-3f) << "it coasts without gravity";
    body.useGravity = true;
    world.stepFrames(20);
    EXPECT_LT(body.velocity().y, speed - 1.f) << "it falls faster again";
}

TEST_F(RigidbodyTest, RaisingTheDragSlowsAMovingBody) {
    engine::Rigidbody& body = crate({0, 3, 0}, false);
    body.setVelocity({5.f, 0.f, 0.f});
    world.stepFrames(20);
    ASSERT_NEAR(body.velocity().x, 5.f, 1e-3f);
    body.drag = 0.9f;
    world.stepFrames(20);
    EXPECT_LT(body.velocity().x, 4.f);
}

// A body rebuilt for a new mass or kind, whose drag changed too, moves the same whether a frame
// runs its physics steps together or frames run them one at a time: no game code runs between
// the steps, so nothing may differ.
struct RebuildCase {
    const char* label;
    bool kinematicAtFirst;
    void (*change)(engine::Rigidbody&);
};

void PrintTo(const RebuildCase& c, std::ostream* os) {
    *os << c.label;
}

class RebuiltBodyTest : public ::testing::TestWithParam<RebuildCase> {
  protected:
    // The body's velocity after two physics steps, taken in frames of the given number of steps.
    Vec3 velocityAfterTwoSteps(int stepsPerFrame) {
        engine::World world;
        auto& physics = world.addSystem<engine::PhysicsWorld>();
        engine::GameObject& crate = world.createObject("Crate");
        crate.transform().setPosition({0, 3, 0});
        crate.addComponent<engine::BoxCollider>();
        auto& body = crate.addComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.isKinematic = GetParam().kinematicAtFirst;
        world.step(physics.fixedStep());
        GetParam().change(body);
        body.drag = 0.9f;
        body.setVelocity({5.f, 0.f, 0.f});
        for (int done = 0; done < 2; done += stepsPerFrame) world.step(physics.fixedStep() * stepsPerFrame);
        return body.velocity();
    }
};

TEST_P(RebuiltBodyTest, TwoStepsInOneFrameMoveItAsTwoFramesDo) {
    const Vec3 inOneFrame = velocityAfterTwoSteps(2);
    const Vec3 inTwoFrames = velocityAfterTwoSteps(1);
    EXPECT_LT(inTwoFrames.x, 5.f) << "the drag slowed it";
    EXPECT_EQ(inOneFrame, inTwoFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RebuiltBodyTest,
    ::testing::Values(RebuildCase{"Mass", false, [](engine::Rigidbody& b) { b.mass = 2.f; }},
                      RebuildCase{"Kind", true, [](engine::Rigidbody& b) { b.isKinematic = false; }}),
    [](const auto& info) { return std::string(info.param.label); });

// A kinematic body below a falling body's object is carried along: after every frame a ray finds
// it where its object is, not a step behind.
TEST_F(RigidbodyTest, AKinematicBodyBelowAFallingOneIsWhereItsObjectIs) {
    engine::GameObject& crateObject = box("Crate", {0, 20, 0});
    crateObject.addComponent<engine::Rigidbody>();
    engine::GameObject& rider = world.createObject("Rider", &crateObject);
    rider.transform().setLocalPosition({3.f, 0.f, 0.f});
    rider.addComponent<engine::BoxCollider>();
    rider.addComponent<engine::Rigidbody>().isKinematic = true;
    for (int frame = 0; frame < 40; ++frame) {
        world.step();
        const Vec3 at = rider.transform().position();
        const auto hit = physics.raycast(at + Vec3(0, 5, 0), Vec3(0, -1, 0));
        ASSERT_TRUE(hit) << "frame " << frame;
        EXPECT_NEAR(hit->point.y, at.y + 0.5f, 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(rider.transform().position().y, 19.f) << "it fell";
}

// A collider that stands on its own in the world (a trigger) on a body's object or below it
// follows the body as it falls: a ray finds it where the body is now.
class FollowingTriggerTest : public RigidbodyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FollowingTriggerTest, ATriggerOnAFallingBodyIsHitWhereTheBodyIsNow) {
    floor();
    engine::GameObject& crateObject = box("Crate", {0, 4, 0}, Vec3(0.2f));
    crateObject.addComponent<engine::Rigidbody>();
    engine::GameObject& holder =
        std::string(GetParam()) == "OnItsObject" ? crateObject : world.createObject("Holder", &crateObject);
    auto& sensor = holder.addComponent<engine::BoxCollider>();
    sensor.size = Vec3(2.f, 0.5f, 2.f);
    sensor.isTrigger = true;
    world.stepFrames(120);
    ASSERT_NEAR(crateObject.transform().position().y, 0.1f, 0.05f);
    EXPECT_EQ(hitName({0.8f, 3.f, 0.8f}, {0, -1, 0}), "Crate") << "the sensor came down with the crate";
    EXPECT_EQ(hitName({0.8f, 5.f, 0.8f}, {0, -1, 0}, 2.f), "") << "and left the place it started at";
}

INSTANTIATE_TEST_SUITE_P(Places, FollowingTriggerTest, ::testing::Values("OnItsObject", "OnAChild"),
                         [](const auto& info) { return std::string(info.param); });

// Torque as a force acts over one physics step; as an impulse it acts at once.
struct TorqueCase {
    const char* label;
    engine::ForceMode mode;
    float spin;  // expected angular speed about y after the first step: torque / inertia (× step)
};

void PrintTo(const TorqueCase& c, std::ostream* os) {
    *os << c.label;
}

class TorqueTest : public RigidbodyTest, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(TorqueTest, TorqueMakesARestingBodySpin) {
    engine::Rigidbody& body = crate({0, 3, 0}, false);
    const engine::Quat before = body.transform().rotation();
    body.addTorque(Vec3(0, 10, 0), GetParam().mode);  // a unit cube of mass 1: inertia 1/6
    world.step(physics.fixedStep());
    EXPECT_NEAR(body.angularVelocity().y, GetParam().spin, GetParam().spin * 0.05f);
    EXPECT_NEAR(body.angularVelocity().x, 0.f, 1e-4f);
    world.stepFrames(10);
    EXPECT_GT(engine::angleBetween(before, body.transform().rotation()), 1.f);
    EXPECT_EQ(body.transform().position(), Vec3(0, 3, 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, TorqueTest,
                         ::testing::Values(TorqueCase{"Force", engine::ForceMode::Force, 10.f * 6.f * 0.02f},
                                           TorqueCase{"Impulse", engine::ForceMode::Impulse, 10.f * 6.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RigidbodyTest, NoTorqueNoSpin) {
    engine::Rigidbody& body = crate({0, 3, 0}, false);
    body.addTorque(Vec3(0));
    world.stepFrames(30);
    EXPECT_EQ(body.angularVelocity(), Vec3(0));
}

}  // namespace
