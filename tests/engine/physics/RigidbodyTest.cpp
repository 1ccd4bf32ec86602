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
