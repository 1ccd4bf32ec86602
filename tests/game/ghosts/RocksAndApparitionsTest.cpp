// Rocks thrown with real impulses that hurt the player on contact, and the apparitions.

#include <cmath>

#include "engine/core/Asset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/ghosts/Gethurt.h"
#include "game/ghosts/IsAlive.h"
#include "game/ghosts/Toyghost.h"
#include "game/ghosts/ViolentGhost.h"
#include "tests/game/ghosts/ArenaWorld.h"

namespace {

using engine::Vec3;

// Drives real physics contacts and per-frame visibility through the arena to check the
// rock-throwing ghost, the player's hit points and the apparitions. The rock fixture fixes the
// player's place, then counts log lines and live rocks or launches a rock from the ghost's own
// prefab. The apparition fixture turns or moves the player and reads what is shown. Both take one
// step during set-up, so the scene has run a frame before a test changes it.
class RockTest : public gametest::ArenaWorld {
  protected:
    void SetUp() override {
        ArenaWorld::SetUp();
        start();
        holdPlayer();
        putPlayer({0, 0, -10});
        world->step();
    }
    int countLog(const std::string& line) const {
        int n = 0;
        // The comparison yields 0 or 1, and it matches whole lines, so a longer line that merely
        // contains the text is not counted.
        for (const std::string& l : engine::Log::lines()) n += l == line;
        return n;
    }
    int rocks() const {
        int n = 0;
        // Destroyed objects are passed over because they can still be in the world's list.
        for (const engine::GameObject* o : world->objects()) n += o->name() == "Rock" && !o->destroyed();
        return n;
    }
    // A rock flying level at the middle of the player's body from 2 m to the east.
    void throwAtPlayer() {
        auto& ghost = component<game::ViolentGhost>("ViolentGhost");
        const Vec3 from = object("Player").transform().position() + Vec3(2, 0.9f, 0);
        engine::GameObject* rock = world->instantiate(*ghost.rockPrefab, from, engine::identityRotation());
        auto* body = rock->getComponent<engine::Rigidbody>();
        // Without gravity the rock keeps its height. It covers the 2 m at 10 m/s in 0.2 s, about
        // 12 frames, well within the 30 that the caller waits.
        body->useGravity = false;
        body->setVelocity({-10, 0, 0});
    }
};

TEST_F(RockTest, TheGhostThrowsOneRockEveryFiveSecondsAtAPlayerInRange) {
    engine::GameObject& ghost = object("ViolentGhost");
    auto& violent = *ghost.getComponent<game::ViolentGhost>();
    // Exactly at the detection range.
    violent.detectionRange =
        glm::length(object("Player").transform().position() - ghost.transform().position());
    // The range is set before the ghost is activated, so its first active frame already judges the
    // player by the exact boundary.
    ghost.setActive(true);
    world->step();
    EXPECT_EQ(countLog("Throw"), 1);
    EXPECT_EQ(rocks(), 1);
    EXPECT_FALSE(violent.canThrow);
    // With the step above this makes 299 frames, one short of five seconds. The next three bring
    // it to 302, just past the second throw.
    world->stepFrames(60 * 5 - 2);
    EXPECT_EQ(countLog("Throw"), 1) << "cooling down";
    world->stepFrames(3);
    EXPECT_EQ(countLog("Throw"), 2);
    // The total is now 482 frames, about 8 seconds. The first rock is past its 7 seconds, the
    // second is about 3 seconds old and a third throw is not yet due.
    world->stepFrames(60 * 3);
    EXPECT_EQ(rocks(), 1) << "the first rock went 7 s after its throw";
    const Vec3 aim =
        glm::normalize(object("Player").transform().position() - object("ThrowPoint").transform().position());
    EXPECT_GT(glm::dot(object("ThrowPoint").transform().forward(), aim), 0.999f) << "the throw point aims";
}

TEST_F(RockTest, TheImpulseSendsTheRockAtThePlayerWithASpeedByItsMass) {
    engine::GameObject& ghost = object("ViolentGhost");
    ghost.setActive(true);
    world->step();
    engine::GameObject* rock = nullptr;
    for (engine::GameObject* o : world->objects())
        if (o->name() == "Rock") rock = o;
    ASSERT_TRUE(rock);
    const Vec3 v = rock->getComponent<engine::Rigidbody>()->velocity();
    const Vec3 aim =
        glm::normalize(object("Player").transform().position() - object("ThrowPoint").transform().position());
    // An impulse of 10 divided by a mass of 1 gives 10 m/s. The margin allows for the frame that
    // has already run.
    EXPECT_NEAR(glm::length(v), 10.f, 0.5f) << "impulse 10 on 1 kg";
    EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.98f);
}

// Each contact costs one hit point; the hit that leaves 0 or less logs "Dead" and starts the death.
TEST_F(RockTest, ThePlayerDiesOnTheHitThatTakesTheLastHitPoint) {
    for (int health : {5, 2, 1, 0, -3}) {
        SCOPED_TRACE(health);
        restartApplication();
        // The restart needs the scene built and the player placed again, so the fixture's own
        // set-up is repeated for each health value.
        SetUp();
        auto& hurt = component<game::Gethurt>("Player");
        hurt.health = health;
        // A health of 5 takes five hits, while 1, 0 and -3 each take one, because the check comes
        // after the subtraction and accepts anything at or below zero.
        const int hits = std::max(health, 1);
        for (int i = 1; i <= hits; ++i) {
            // This flag turning true marks the start of the death, despite its name, so it must
            // still be false before the last hit.
            EXPECT_FALSE(game::IsAlive::aliveagain) << "before hit " << i;
            throwAtPlayer();
            world->stepFrames(30);
            EXPECT_EQ(hurt.health, health - i) << "hit " << i;
        }
        EXPECT_EQ(countLog("Dead"), 1);
        EXPECT_TRUE(game::IsAlive::aliveagain);
        EXPECT_TRUE(exists("FallenCamera"));
    }
}

TEST_F(RockTest, ARockStrikingAnythingElseHurtsNobody) {
    auto& hurt = component<game::Gethurt>("Player");
    auto& ghost = component<game::ViolentGhost>("ViolentGhost");
    engine::GameObject* rock = world->instantiate(*ghost.rockPrefab, {5, 3, -5}, engine::identityRotation());
    ASSERT_TRUE(rock);
    // The rock starts 3 m up and away from the player. A fall from there takes about 0.8 s under
    // normal gravity, so 1.5 s includes its landing.
    world->stepFrames(90);
    EXPECT_EQ(hurt.health, 5);
}

class ApparitionTest : public gametest::ArenaWorld {
  protected:
    void SetUp() override {
        ArenaWorld::SetUp();
        start();
        holdPlayer();
        world->step();
    }
    bool eyeShown() { return component<engine::Renderer>("Eye").enabled(); }
    void turnPlayer(float yaw) { object("Player").transform().setEulerAngles({0, yaw, 0}); }
};

TEST_F(ApparitionTest, TheEyeVanishesHalfASecondAfterBeingSeenAndShowsOffScreen) {
    turnPlayer(0);  // the eye is straight ahead
    // Half a second is 30 frames, so 29 frames and then 3 more lie on either side of the moment
    // the eye goes.
    world->stepFrames(29);
    EXPECT_TRUE(eyeShown());
    world->stepFrames(3);
    EXPECT_FALSE(eyeShown());
    turnPlayer(180);
    world->step();
    EXPECT_FALSE(eyeShown()) << "shown by the frame, hidden again by a disable scheduled while in view";
    // Each frame in view scheduled its own disable. With the step above, 32 frames have passed
    // since the turn, enough for the last of them to fire.
    world->stepFrames(31);
    EXPECT_TRUE(eyeShown()) << "the last scheduled disable has fired";
}

TEST_F(ApparitionTest, TheOrbsFaceTheCameraOnEveryAxis) {
    putPlayer({6, 0, -3});
    world->step();
    // The direction keeps its height difference, so the check covers pitch as well as yaw.
    const Vec3 to = glm::normalize(cameraPosition() - object("Orbs").transform().position());
    EXPECT_GT(glm::dot(object("Orbs").transform().forward(), to), 0.9999f);
}

TEST_F(ApparitionTest, TheToysShowExactlyWhileTheToyRecordIsOne) {
    EXPECT_FALSE(object("Toys").activeSelf());
    for (int value : {1, 2, 0, 1}) {
        game::Toyghost::_toyint = value;
        world->step();
        EXPECT_EQ(object("Toys").activeSelf(), value == 1) << value;
        // The fallback of -1 is not among the tested values, so a record that was never written
        // cannot pass.
        EXPECT_EQ(prefs->getInt("TOY", -1), value);
    }
    // The loop ends on 1, so that is the value left in storage for the restarted scene to read.
    restartApplication();
    start();
    world->step();
    EXPECT_TRUE(object("Toys").activeSelf()) << "the stored record shows them at the next creation";
}

}  // namespace
