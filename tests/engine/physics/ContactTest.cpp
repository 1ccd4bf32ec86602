// Trigger enter and exit, and collision callbacks between a thrown body and what it strikes.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using physicstest::ContactRecorder;
using physicstest::PhysicsFixture;

namespace {

// Walks its character controller at a constant velocity, with a little gravity.
class Walker : public engine::Component {
  public:
    // In metres per second along z; tests may change it between frames.
    Vec3 velocity{0, 0, 3};
    // The object must also carry a CharacterController, since the pointer is used unchecked. The
    // downward 2 m/s is added on each call and never stored in velocity, so a walker with zero
    // velocity still presses onto the floor.
    void update() override {
        const float dt = world().time().deltaTime;
        gameObject().getComponent<engine::CharacterController>()->move((velocity + Vec3(0, -2, 0)) * dt);
    }
};

// Counts whole strings that are equal, so "hit:Player" does not match a longer name.
long countOf(const std::vector<std::string>& events, const std::string& e) {
    return std::count(events.begin(), events.end(), e);
}

class TriggerTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        floor();
        // The zone spans z = 4 to 6 and x = -1.5 to 1.5, straight across the walker's path along x
        // = 0.
        engine::GameObject& zone = box("Zone", {0, 1, 5}, {3, 2, 2});
        zone.getComponent<engine::BoxCollider>()->isTrigger = true;
        zoneEvents = &zone.addComponent<ContactRecorder>();
        engine::GameObject& player = world.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({0, 0.1f, 0});
        // Raising the capsule's centre by 1 puts the object's own position at its feet, which
        // start 0.1 above the floor.
        player.addComponent<engine::CharacterController>().center = Vec3(0, 1, 0);
        playerEvents = &player.addComponent<ContactRecorder>();
        walker = &player.addComponent<Walker>();
    }
    ContactRecorder* zoneEvents = nullptr;
    ContactRecorder* playerEvents = nullptr;
    Walker* walker = nullptr;
};

TEST_F(TriggerTest, ACapsuleWalkingThroughReportsEnterAndExitOnceEachOnBothObjects) {
    // The walker covers 0.05 m a frame, so it stands at z = 5 here, where an exit event would be
    // premature.
    world.stepFrames(100);  // 5 m: halfway through the zone
    EXPECT_EQ(zoneEvents->events, std::vector<std::string>{"enter:Player"});
    EXPECT_EQ(playerEvents->events, std::vector<std::string>{"enter:Zone"});
    world.stepFrames(120);  // 11 m: well past it
    EXPECT_EQ(zoneEvents->events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
    EXPECT_EQ(playerEvents->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

TEST_F(TriggerTest, StandingStillInsideReportsNothingMore) {
    world.stepFrames(100);
    // The controller is still moved downward each frame while it stands in the zone, so this also
    // shows that such moves do not repeat the enter event.
    walker->velocity = Vec3(0);
    world.stepFrames(60);
    EXPECT_EQ(zoneEvents->events, std::vector<std::string>{"enter:Player"});
}

TEST_F(TriggerTest, ADisabledTriggerReportsNothing) {
    // Disabled before the first frame. The 180 frames carry the walker 9 m, far enough to have
    // entered and left the zone had it been active.
    world.findObject("Zone")->getComponent<engine::BoxCollider>()->setEnabled(false);
    world.stepFrames(180);
    EXPECT_TRUE(zoneEvents->events.empty());
    EXPECT_TRUE(playerEvents->events.empty());
}

TEST_F(TriggerTest, TheWalkerDoesNotStopAtTheTrigger) {
    world.stepFrames(180);
    // Unhindered, the walker reaches z = 9. One blocked by the zone would stop near its front face
    // at z = 4.
    EXPECT_GT(world.findObject("Player")->transform().position().z, 8.5f);
}

// A rock thrown by impulse at a tagged player standing on the floor.
class ThrownRockTest : public PhysicsFixture {
  protected:
    // The player stands 6 m along z from the rock. The tests add the impulse themselves, so the
    // rock starts at rest.
    void SetUp() override {
        floor();
        engine::GameObject& player = world.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({0, 0.05f, 6});
        player.addComponent<engine::CharacterController>().center = Vec3(0, 1, 0);
        playerEvents = &player.addComponent<ContactRecorder>();

        rock = &world.createObject("Rock");
        rock->transform().setPosition({0, 1.5f, 0});
        rock->addComponent<engine::SphereCollider>().radius = 0.15f;
        body = &rock->addComponent<engine::Rigidbody>();
        body->mass = 0.5f;
        rockEvents = &rock->addComponent<ContactRecorder>();
    }
    engine::GameObject* rock = nullptr;
    engine::Rigidbody* body = nullptr;
    ContactRecorder* playerEvents = nullptr;
    ContactRecorder* rockEvents = nullptr;
};

TEST_F(ThrownRockTest, TheRockStrikesThePlayerAndBothGetTheCallbackWithTheOther) {
    // An impulse of (0, 1, 10) on 0.5 kg gives a velocity of (0, 2, 20), which covers the 6 m in
    // about 0.3 s, or 18 of the 30 frames.
    body->addForce(Vec3(0, 0.1f, 1) * 10.f, engine::ForceMode::Impulse);
    world.stepFrames(30);
    // Counting one event instead of comparing the whole list leaves room for other hits, such as
    // the rock landing on the floor.
    EXPECT_EQ(countOf(rockEvents->events, "hit:Player"), 1);
    EXPECT_EQ(countOf(playerEvents->events, "hit:Rock"), 1);
    EXPECT_LT(rock->transform().position().z, 6.f) << "the rock bounces off the player";
}

TEST_F(ThrownRockTest, AnImpulseChangesMomentumSoTheSpeedDependsOnTheMass) {
    // 5 divided by the mass of 0.5 gives 10 m/s. The velocity is read before any step, so the
    // impulse has to show at once.
    body->addForce(Vec3(0, 0, 5), engine::ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 10.f, 1e-3f);
}

TEST_F(ThrownRockTest, ARockThatMissesHitsOnlyTheFloor) {
    // The rock flies along x while the player stands at z = 6.
    body->addForce(Vec3(1, 0, 0) * 5.f, engine::ForceMode::Impulse);
    world.stepFrames(60);
    EXPECT_TRUE(playerEvents->events.empty());
    // At least one, because a bouncing rock may strike the floor again.
    EXPECT_GE(countOf(rockEvents->events, "hit:Floor"), 1);
}

// Moves another object away when its own object first strikes something.
class FlagMover : public engine::Component {
  public:
    // Not owned, and must be set before the first collision, since the callback uses it unchecked.
    engine::GameObject* flag = nullptr;
    bool moved = false;
    void onCollisionEnter(engine::GameObject&) override {
        // Later bounces must not repeat the move. The test's loop also reads this flag to know
        // when the callback has run.
        if (moved) return;
        moved = true;
        flag->transform().setPosition({-10, 0.5f, 0});
    }
};

// What a callback moves (here a kinematic body) is where it put it as soon as the frame of the
// callback ends.
TEST_F(ThrownRockTest, ACallbacksMoveIsFollowedWithinItsFrame) {
    engine::GameObject& flag = box("Flag", {10, 0.5f, 0});
    flag.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& mover = rock->addComponent<FlagMover>();
    mover.flag = &flag;
    int frames = 0;
    // The loop ends right after the frame in which the callback ran, with no further step, so the
    // checks below see what that same frame left. The limit of 120 keeps a rock that never lands
    // from looping forever.
    while (!mover.moved && frames < 120) {
        world.step();
        ++frames;
    }
    ASSERT_TRUE(mover.moved) << "the rock landed";
    // One downward cast at the new place and one at the old show that the collider itself moved,
    // not just the object's transform.
    EXPECT_EQ(hitName({-10, 5, 0}, {0, -1, 0}), "Flag");
    EXPECT_EQ(hitName({10, 5, 0}, {0, -1, 0}), "Floor");
}

// A body of several colliders reports the one that struck.
class CompoundBodyTest : public PhysicsFixture {};

TEST_F(CompoundBodyTest, ABodyOfTwoCollidersReportsTheOneThatStruck) {
    // There is no floor in this test. The pad sits at x = 1, beneath the right side, and the left
    // side at x = -1 has nothing under it.
    engine::GameObject& pad = box("Pad", {1, 0, 0});
    auto& padEvents = pad.addComponent<ContactRecorder>();
    engine::GameObject& cart = world.createObject("Cart");
    cart.transform().setPosition({0, 2, 0});
    cart.addComponent<engine::Rigidbody>();
    for (const auto& [name, x] : {std::pair{"Left", -1.f}, std::pair{"Right", 1.f}}) {
        engine::GameObject& side = world.createObject(name, &cart);
        // The colliders sit on child objects while the Rigidbody is on the cart, so the event has
        // to name the child and not the body's owner.
        side.transform().setLocalPosition({x, 0, 0});
        side.addComponent<engine::BoxCollider>().size = engine::Vec3(0.5f);
    }
    world.stepFrames(60);
    // This must stop the test when nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(padEvents.events.empty());
    EXPECT_EQ(padEvents.events.front(), "hit:Right");
    EXPECT_EQ(countOf(padEvents.events, "hit:Left"), 0);
}

}  // namespace
