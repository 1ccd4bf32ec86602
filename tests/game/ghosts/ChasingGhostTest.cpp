// The six chasing ghosts on the arena: the kill test at Crazyrange, the view shake at
// fearrange, the facing with frozen height, and each ghost's own hunt condition.

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraNoise.h"
#include "game/flow/Endtrigger.h"
#include "game/flow/SceneOperator.h"
#include "game/ghosts/Devilghost.h"
#include "game/ghosts/GhostAttack.h"
#include "game/ghosts/GhostinEnding.h"
#include "game/ghosts/Ghostnoise.h"
#include "game/ghosts/Ghostradius.h"
#include "game/ghosts/Hiddenmotiveghost.h"
#include "game/ghosts/IsAlive.h"
#include "game/ghosts/Noise.h"
#include "game/state/StoryData.h"
#include "tests/game/ghosts/ArenaWorld.h"

namespace {

using engine::Vec3;

// Drives the arena's ghosts frame by frame and checks when they shake the view, turn, hunt and
// kill. The parameterised half runs the same three tests on six ghosts, reaching their differently
// typed components through the functions in a Chaser; alone() puts one ghost beside a motionless
// player with its kill distance at 0. The other half covers what differs between ghosts:
// class-level flags, the stored gate and the distances that wake or arm them. Most limits are
// tested by measuring the camera's distance and moving the threshold by one float, not the player.
const char* const kChasers[] = {"NoiseGhost", "AttackGhost", "EndingGhost",
                                "DevilGhost", "RadiusGhost", "MotiveGhost"};

// One chasing ghost: its object, how to reach its two distances, and what makes it hunt and kill.
struct Chaser {
    // The name serves three ends: finding the arena object, picking the one ghost that stays
    // awake, and labelling the test instance.
    const char* name;
    // These return references, so a test can write the distance of a ghost whose component type it
    // does not know.
    std::function<float&(engine::GameObject&)> crazyrange;
    std::function<float&(engine::GameObject&)> fearrange;
    std::function<void(engine::GameObject&)> arm;  // after its creation: whatever lets its kill test run
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in its messages.
void PrintTo(const Chaser& c, std::ostream* os) {
    *os << c.name;
}

// The component type is fixed here, inside captureless lambdas, which lets ghosts of unrelated
// types share one table. The default arm does nothing, for ghosts whose kill test needs no
// preparation.
template <class G>
Chaser chaser(
    const char* name, std::function<void(engine::GameObject&)> arm = [](engine::GameObject&) {}) {
    return {name, [](engine::GameObject& o) -> float& { return o.getComponent<G>()->Crazyrange; },
            [](engine::GameObject& o) -> float& { return o.getComponent<G>()->fearrange; }, std::move(arm)};
}

const Chaser kEveryChaser[] = {
    chaser<game::Ghostnoise>("NoiseGhost"),
    chaser<game::GhostAttack>("AttackGhost"),
    chaser<game::GhostinEnding>("EndingGhost"),
    chaser<game::Devilghost>("DevilGhost"),
    // Kills only within its wake-up radius.
    chaser<game::Ghostradius>(
        "RadiusGhost",
        [](engine::GameObject& o) { o.getComponent<game::Ghostradius>()->chaseDistance = 50; }),
    // Kills only when armed and farther than its chase distance.
    chaser<game::Hiddenmotiveghost>("MotiveGhost",
                                    [](engine::GameObject& o) {
                                        auto* g = o.getComponent<game::Hiddenmotiveghost>();
                                        g->Gotopoint();
                                        // This ghost must be farther away than its chase distance
                                        // to kill. alone() leaves the camera about 3.4 m from it,
                                        // so 0.5 opens the kill test.
                                        g->chaseDistance = 0.5f;
                                    }),
};

class ChasingGhostTest : public gametest::ArenaWorld, public ::testing::WithParamInterface<Chaser> {
  protected:
    // The arena with only this ghost awake, standing 3 m beside a player who holds still.
    engine::GameObject& alone(const Chaser& c) {
        start();
        // kChasers must list the arena's other chasers too: one left awake could kill the player
        // or shake the view during another ghost's test.
        for (const char* other : kChasers) object(other).setActive(std::string(other) == c.name);
        holdPlayer();
        putPlayer({0, 0, -8});
        world->step();  // the ghost's creation
        engine::GameObject& ghost = object(c.name);
        c.arm(ghost);
        // A kill distance of 0 keeps the ghost harmless until the test sets its own; otherwise a
        // later step could destroy it before the check.
        c.crazyrange(ghost) = 0.f;
        // Placed last, after the creation frame. The camera is 1.6 m above the feet, so the
        // distance is sqrt(9 + 2.56) = 3.4 m, not 3.
        ghost.transform().setPosition({3, 0, -8});
        return ghost;
    }
    // Measured from the camera, not the player's feet, with the height included. The exact limit
    // tests depend on matching the ghosts' own measure.
    float distance(const engine::GameObject& ghost) const {
        return glm::length(cameraPosition() - ghost.transform().position());
    }
    float shakeGain() const { return component<engine::CameraNoise>("ViewRig").amplitudeGain; }
};

TEST_P(ChasingGhostTest, APlayerExactlyAtTheKillDistanceDiesAndTheGhostGoes) {
    const Chaser& c = GetParam();
    engine::GameObject& ghost = alone(c);
    // nextafter towards 0 gives the largest float below the distance, so the player is out of
    // reach by the smallest possible amount.
    c.crazyrange(ghost) = std::nextafter(distance(ghost), 0.f);
    world->step();
    EXPECT_FALSE(game::IsAlive::aliveagain) << "a hair farther than the kill distance";
    // The distance is measured afresh, so movement during the previous step cannot spoil the
    // equality.
    c.crazyrange(ghost) = distance(ghost);
    world->step();
    EXPECT_TRUE(game::IsAlive::aliveagain);
    EXPECT_TRUE(exists("FallenCamera")) << "the death sequence started";
    // The ghost reference must not be used from here on, as its object is gone; the lookup goes by
    // name instead.
    EXPECT_FALSE(exists(c.name)) << "the ghost's object is destroyed";
    world->step();
    EXPECT_FALSE(object("PlayerHands").activeSelf()) << "the player's objects hide while dead";
    const auto* body = object("FallenCamera").getComponent<engine::Rigidbody>();
    world->stepFrames(2);  // physics steps at its own fixed step
    EXPECT_GT(glm::length(body->angularVelocity()), 0.1f) << "the fallen camera tumbles";
}

TEST_P(ChasingGhostTest, TheViewShakesHardExactlyAtTheFearDistance) {
    const Chaser& c = GetParam();
    engine::GameObject& ghost = alone(c);
    c.fearrange(ghost) = distance(ghost);
    world->step();
    EXPECT_FLOAT_EQ(shakeGain(), 1.f);
    // One float less and the gain drops to 0.2 on the next step, so a strong shake does not
    // outlast the frames within range.
    c.fearrange(ghost) = std::nextafter(distance(ghost), 0.f);
    world->step();
    EXPECT_FLOAT_EQ(shakeGain(), 0.2f);
}

// The ghost turns to the camera over the ground only; with the camera straight above it keeps
// its facing (the zero direction).
TEST_P(ChasingGhostTest, TheGhostFacesTheCameraWithFrozenHeight) {
    const Chaser& c = GetParam();
    engine::GameObject& ghost = alone(c);
    struct Case {
        Vec3 cameraFromGhost;  // the camera stands 1.6 m above the player's feet
        Vec3 forward;
    };
    // The order matters: the second case turns the ghost to -x, and the last two must keep that.
    // In the first, (4, 0, 3) has length 5 and gives (0.8, 0, 0.6). In the last, an offset of a
    // few millionths counts as zero; normalising it would turn the ghost to about (0.71, 0,
    // -0.71).
    for (const Case& k : {Case{{4, 1.6f, 3}, {0.8f, 0, 0.6f}}, Case{{-3, 1.6f, 0}, {-1, 0, 0}},
                          Case{{0, 1.6f, 0}, {-1, 0, 0}}, Case{{4e-6f, 1.6f, -4e-6f}, {-1, 0, 0}}}) {
        SCOPED_TRACE(k.cameraFromGhost.x);
        // The 1.6 is taken off because putPlayer places the feet, while the cases describe the
        // camera. The ghost's position is read again each time, in case it moved.
        putPlayer(ghost.transform().position() + k.cameraFromGhost - Vec3(0, 1.6f, 0));
        world->step();
        const Vec3 f = ghost.transform().forward();
        EXPECT_NEAR(f.x, k.forward.x, 1e-4f);
        EXPECT_NEAR(f.y, 0.f, 1e-4f);
        EXPECT_NEAR(f.z, k.forward.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChaser, ChasingGhostTest, ::testing::ValuesIn(kEveryChaser),
                         [](const auto& info) { return std::string(info.param.name); });

// What lets each of the four flag-driven ghosts hunt; a stopped one still holds the player's
// position as its destination.
class HuntConditionTest : public gametest::ArenaWorld {
  protected:
    engine::NavMeshAgent& agentOf(const char* name) { return component<engine::NavMeshAgent>(name); }
    // Runs the first frame, so components created with the scene have initialised before a test
    // overwrites their flags.
    void stepAfterStart() {
        start();
        holdPlayer();
        world->step();
    }
};

TEST_F(HuntConditionTest, EachGhostHuntsOnlyUnderItsOwnCondition) {
    struct Case {
        const char* label;
        bool forenemies;
        int gate1;
        bool noiseChase;
        bool goChase;
        bool noise, attack, ending, devil;  // which hunt
    };
    // The noise ghost needs enemies and Chase together; the attack ghost needs enemies and a
    // positive gate, so -1 keeps it still. The end trigger swaps the other two: it starts the
    // ending ghost and stops the devil.
    const Case cases[] = {
        {"nothing set", false, 0, false, false, false, false, false, true},
        {"enemies, gate shut", true, 0, false, false, false, false, false, true},
        {"enemies, gate negative", true, -1, false, false, false, false, false, true},
        {"gate open, no enemies", false, 1, false, false, false, false, false, true},
        {"enemies, gate open", true, 1, false, false, false, true, false, true},
        {"enemies, noise", true, 0, true, false, true, false, false, true},
        {"noise, no enemies", false, 0, true, false, false, false, false, true},
        {"end trigger", false, 0, false, true, false, false, true, false},
    };
    stepAfterStart();
    object("DevilGhost").setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row writes all four inputs, since the flags and the stored gate outlive a frame and
        // would leak into the next row.
        game::SceneOperator::forenemies = c.forenemies;
        prefs->setInt("Gate1", c.gate1);
        game::Noise::Chase = c.noiseChase;
        game::Endtrigger::goChase = c.goChase;
        // Noise clears Chase only at its creation; the scene operator sets forenemies only then.
        world->step();
        EXPECT_EQ(!agentOf("NoiseGhost").isStopped, c.noise);
        EXPECT_EQ(!agentOf("AttackGhost").isStopped, c.attack);
        EXPECT_EQ(!agentOf("EndingGhost").isStopped, c.ending);
        EXPECT_EQ(!agentOf("DevilGhost").isStopped, c.devil);
        EXPECT_EQ(object("DevilBody").activeSelf(), c.devil) << "the devil shows only while it hunts";
        for (const char* name : {"NoiseGhost", "AttackGhost", "EndingGhost", "DevilGhost"})
            EXPECT_EQ(agentOf(name).destination(), cameraPosition())
                << name << " holds the player's position";
    }
}

TEST_F(HuntConditionTest, TheDevilsBodiesAreHiddenAtCreationAndAfterTheEndTriggerItNeverShows) {
    // Raised after SetUp, whose new World resets class-level fields, and before the start, so the
    // ghosts are created with the flag already up.
    game::Endtrigger::goChase = true;
    stepAfterStart();
    object("DevilGhost").setActive(true);
    world->step();
    EXPECT_FALSE(object("DevilBody").activeSelf());
    EXPECT_TRUE(agentOf("DevilGhost").isStopped);
    EXPECT_FALSE(agentOf("EndingGhost").isStopped) << "the ending ghost hunts from its first frame";
}

TEST_F(HuntConditionTest, TheEndingGhostsKillMovesTheStoryToStepNine) {
    game::Endtrigger::goChase = true;
    stepAfterStart();
    // One metre to the side puts the camera sqrt(1 + 2.56) = 1.89 m away, within this ghost's own
    // kill distance, which the test leaves alone.
    putPlayer(object("EndingGhost").transform().position() + Vec3(1, 0, 0));
    world->step();
    EXPECT_EQ(game::StoryData::Story, 9);
    EXPECT_TRUE(game::IsAlive::aliveagain);
}

TEST_F(HuntConditionTest, AHuntingGhostWalksUpToTheStillPlayerAndKills) {
    stepAfterStart();
    // Raised after the first frame, because the creation of Noise clears it. The hunt also needs
    // forenemies, which the scene operator sets at its creation.
    game::Noise::Chase = true;  // the meter filled
    putPlayer({6, 0, -12});
    int frames = 0;
    // The limit of 600 frames ends the loop if the ghost gets stuck, and the checks below then
    // fail instead of the test hanging.
    while (exists("NoiseGhost") && frames < 600) {
        world->step();
        ++frames;
    }
    EXPECT_FALSE(exists("NoiseGhost"));
    EXPECT_TRUE(game::IsAlive::aliveagain);
    EXPECT_GT(frames, 60) << "it walked the 6 m";
}

TEST_F(HuntConditionTest, TheRadiusGhostWakesOnceAndThenKillsOnlyWithinItsRadius) {
    stepAfterStart();
    engine::GameObject& ghost = object("RadiusGhost");
    ghost.setActive(true);
    auto& radius = *ghost.getComponent<game::Ghostradius>();
    world->step();
    radius.Crazyrange = 100.f;  // any distance kills, but only where the kill test runs
    const Vec3 at = ghost.transform().position();
    // Exactly at chaseDistance: not awake.
    putPlayer(at + Vec3(3, 0, 0));
    // Waking needs a distance strictly below chaseDistance. With equality the ghost sleeps on, and
    // the huge Crazyrange shows that its kill test is not reached either.
    radius.chaseDistance = glm::length(cameraPosition() - at);
    world->step();
    EXPECT_FALSE(radius.alreadyinthefield);
    EXPECT_TRUE(agentOf("RadiusGhost").isStopped);
    EXPECT_TRUE(exists("RadiusGhost"));
    // A hair inside: awake for good, and the kill test runs.
    radius.Crazyrange = 0.f;
    // The kill distance is 0 for this frame, so the ghost can wake without killing at once.
    radius.chaseDistance = std::nextafter(radius.chaseDistance, 100.f);
    world->step();
    EXPECT_TRUE(radius.alreadyinthefield);
    // Ten frames of walking cannot bring the player back inside 0.5 m, as the camera stays about
    // 1.6 m above the ghost's level.
    radius.chaseDistance = 0.5f;  // the player is now far outside it
    radius.Crazyrange = 100.f;
    world->stepFrames(10);
    EXPECT_TRUE(radius.alreadyinthefield);
    EXPECT_FALSE(agentOf("RadiusGhost").isStopped) << "it keeps hunting beyond its radius";
    EXPECT_TRUE(exists("RadiusGhost")) << "but cannot kill there";
    radius.chaseDistance = 50.f;
    world->step();
    EXPECT_FALSE(exists("RadiusGhost"));
    EXPECT_TRUE(engine::Log::contains("False")) << "it logs the flag instead of raising it";
    EXPECT_TRUE(game::IsAlive::aliveagain) << "the death sequence raises it";
}

TEST_F(HuntConditionTest, TheHiddenMotiveGhostMovesOnlyWhenArmedAndThePlayerKeepsAway) {
    stepAfterStart();
    auto& motive = component<game::Hiddenmotiveghost>("MotiveGhost");
    engine::NavMeshAgent& agent = agentOf("MotiveGhost");
    EXPECT_FALSE(motive.pointgoal);
    EXPECT_TRUE(agent.isStopped) << "unarmed";
    motive.Gotopoint();
    const Vec3 at = object("MotiveGhost").transform().position();
    motive.chaseDistance = glm::length(cameraPosition() - at);
    world->step();
    EXPECT_TRUE(agent.isStopped) << "armed, at exactly its chase distance: the flag stays";
    // The stopped ghost has not moved, so the distance measured above still holds and the player
    // is now one float beyond the limit.
    motive.chaseDistance = std::nextafter(motive.chaseDistance, 0.f);
    world->step();
    EXPECT_FALSE(agent.isStopped);
    // Widening the distance puts the player near again without moving anyone. The agent is neither
    // stopped nor restarted there, so it goes on as it was.
    motive.chaseDistance = 100.f;
    world->step();
    EXPECT_FALSE(agent.isStopped) << "near the player again, it keeps the flag it had";
    EXPECT_EQ(agent.destination(), cameraPosition()) << "the camera's position wins over the door";
}

TEST_F(HuntConditionTest, WithDefaultDistancesTheHiddenMotiveGhostNeverKills) {
    stepAfterStart();
    component<game::Hiddenmotiveghost>("MotiveGhost").Gotopoint();
    // The camera ends up about 1.68 m away, sqrt(0.25 + 2.56). A kill would need that distance to
    // be both beyond chaseDistance and within Crazyrange.
    putPlayer(object("MotiveGhost").transform().position() + Vec3(0.5f, 0, 0));
    world->stepFrames(30);
    EXPECT_TRUE(exists("MotiveGhost"));
    EXPECT_FALSE(game::IsAlive::aliveagain);
}

TEST_F(HuntConditionTest, AGhostWithoutAnAgentLogsEveryFrameYetStillKills) {
    stepAfterStart();
    world->destroy(agentOf("AttackGhost"));
    // This frame lets the removal take effect; clearing the log after it makes the count below
    // cover exactly three frames.
    world->step();
    engine::Log::clear();
    world->stepFrames(3);
    int errors = 0;
    for (const std::string& line : engine::Log::lines())
        errors += line == "NavMeshAgent component not found on the ghost.";
    EXPECT_EQ(errors, 3);
    // The kill test measures the distance itself and does not depend on the missing agent.
    putPlayer(object("AttackGhost").transform().position() + Vec3(1, 0, 0));
    world->step();
    EXPECT_FALSE(exists("AttackGhost"));
    EXPECT_TRUE(game::IsAlive::aliveagain);
}

}  // namespace
