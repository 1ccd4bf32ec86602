// The patrolling movers on the arena: AIghost's fixed circuit and pursuit, Ghostpatrol's
// shuffled circuit and head, Randompoints' start point and Moveforward's drift.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ghosts/AIghost.h"
#include "game/ghosts/Ghostpatrol.h"
#include "game/ghosts/InsideTrigger.h"
#include "game/ghosts/Moveforward.h"
#include "tests/game/ghosts/ArenaWorld.h"

namespace {

using engine::Vec3;

// Runs the moving ghosts and props of the arena frame by frame and compares the public state of
// their components, their NavMeshAgent destinations and their positions with what the settings
// should give. Two fixtures share the arena base class: one shortens the circuit of the fixed
// patrol, the other records the destinations the shuffled patrol takes. Tests that depend on
// random choice restart the application, seed the world's random source and only then start the
// scene. Settings are written between steps, so the next step is the first to act on them.
class PatrolGhostTest : public gametest::ArenaWorld {
  protected:
    // The arena with a short circuit for the patrolling ghost and a player far from it.
    void startShortCircuit() {
        start();
        holdPlayer();
        object("PatrolPoint0").transform().setPosition({-3, 0, -2});
        object("PatrolPoint1").transform().setPosition({3, 0, -2});
        object("PatrolPoint2").transform().setPosition({0, 0, 1});
        object("PatrolGhost").transform().setPosition({-3, 0, -2});
    }
    // Steps up to `frames` frames and returns each new value of `currentPatrolPoint`, with where
    // the ghost stood when it changed.
    std::vector<std::pair<int, Vec3>> patrolIndices(int frames) {
        // The returned list opens with the index seen after the first frame, because last starts
        // at -1, which is no valid index. That first entry therefore records no observed arrival.
        auto& ghost = component<game::AIghost>("PatrolGhost");
        std::vector<std::pair<int, Vec3>> seen;
        int last = -1;
        for (int i = 0; i < frames; ++i) {
            // The position is read before the step, since the step that changes the index can also
            // move the ghost on towards its next point.
            const Vec3 before = object("PatrolGhost").transform().position();
            world->step();
            if (ghost.currentPatrolPoint != last) seen.emplace_back(ghost.currentPatrolPoint, before);
            last = ghost.currentPatrolPoint;
        }
        return seen;
    }
    float flatDistance(const Vec3& a, const Vec3& b) const { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(PatrolGhostTest, TheCircuitGoesOneTwoZeroAndAdvancesOnlyOnArrival) {
    startShortCircuit();
    // 960 frames are 16 seconds at 60 frames a second, which must hold at least two rounds of the
    // three-point circuit.
    const auto seen = patrolIndices(60 * 16);
    ASSERT_GE(seen.size(), 6u);
    const int order[] = {1, 2, 0, 1, 2, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(seen[i].first, order[i]) << "step " << i;
    const char* points[] = {"PatrolPoint0", "PatrolPoint1", "PatrolPoint2"};
    const float stopping = component<engine::NavMeshAgent>("PatrolGhost").stoppingDistance;
    // Entry i-1 names the point being walked to and entry i holds the place where the walk ended.
    // With indices 1, 2, 0 the second entry is checked against PatrolPoint1. Starting at 1 skips
    // the opening entry, which has no predecessor.
    for (size_t i = 1; i < seen.size(); ++i) {
        // It advanced where the point it was walking to lies, never earlier.
        const Vec3 reached = object(points[seen[i - 1].first]).transform().position();
        EXPECT_LE(flatDistance(seen[i].second, reached), stopping + 0.05f) << "step " << i;
    }
}

TEST_F(PatrolGhostTest, APointThatCannotBeReachedHoldsTheCircuitInsteadOfSkippingIt) {
    startShortCircuit();
    object("PatrolPoint2").transform().setPosition({0, 0, 60});  // far off the mesh
    const auto seen = patrolIndices(60 * 12);
    // The ghost starts on PatrolPoint0, so 1 appears at once and 2 follows on reaching
    // PatrolPoint1. A third entry within the 12 seconds would mean the unreachable point had been
    // skipped.
    ASSERT_EQ(seen.size(), 2u) << "1, then 2 for good";
    EXPECT_EQ(seen.back().first, 2);
    EXPECT_EQ(component<engine::NavMeshAgent>("PatrolGhost").pathStatus(),
              engine::NavMeshPathStatus::Invalid);
}

TEST_F(PatrolGhostTest, ThePursuitStartsAtExactlyTheChaseDistanceAndEndsJustBeyondIt) {
    startShortCircuit();
    world->step();
    auto& ghost = component<game::AIghost>("PatrolGhost");
    auto& agent = component<engine::NavMeshAgent>("PatrolGhost");
    auto distance = [&] {
        return glm::length(object("Player").transform().position() -
                           object("PatrolGhost").transform().position());
    };
    // Setting the limit to the measured distance itself shows that the comparison includes
    // equality.
    ghost.chaseDistance = distance();
    world->step();
    EXPECT_TRUE(ghost.chasing);
    // The ghost moved during the last step, so the distance is measured again. The old value would
    // no longer be the exact boundary.
    ghost.chaseDistance = distance();
    world->step();
    EXPECT_TRUE(ghost.chasing) << "still within, exactly";
    EXPECT_FLOAT_EQ(agent.speed, ghost.chaseSpeed);
    EXPECT_EQ(agent.destination(), object("Player").transform().position());
    const int walkingTo = ghost.currentPatrolPoint;
    // nextafter towards zero gives the largest float below the distance, so the player is outside
    // the limit by the smallest possible step.
    ghost.chaseDistance = std::nextafter(distance(), 0.f);
    world->step();
    EXPECT_FALSE(ghost.chasing);
    // It walks on to where it last saw the player, at patrol speed, before the circuit goes on.
    const Vec3 lastSeen = agent.destination();
    world->step();
    EXPECT_FLOAT_EQ(agent.speed, ghost.patrolSpeed);
    // A limit of zero keeps the pursuit from starting again while the ghost walks to the last seen
    // place, which may be close to the player.
    ghost.chaseDistance = 0.f;
    // The counter bounds the wait at 600 frames, so a ghost that never advances fails the next
    // check instead of hanging the test.
    int frames = 0;
    while (ghost.currentPatrolPoint == walkingTo && frames++ < 600) world->step();
    // The chase leaves the index alone, and arriving at the last seen place counts as arriving at
    // the patrol point: 1 becomes 2, and 2 wraps to 0.
    EXPECT_EQ(ghost.currentPatrolPoint, (walkingTo + 1) % 3);
    EXPECT_LE(flatDistance(object("PatrolGhost").transform().position(), lastSeen),
              agent.stoppingDistance + 0.1f);
}

class ShuffledPatrolTest : public gametest::ArenaWorld {
  protected:
    // The destinations the shuffled ghost takes, in order, over `frames` frames.
    std::vector<Vec3> destinations(int frames) {
        auto& agent = component<engine::NavMeshAgent>("ShuffleGhost");
        std::vector<Vec3> taken;
        for (int i = 0; i < frames; ++i) {
            world->step();
            // Only changes are stored, so a destination held for many frames gives one entry. The
            // empty test comes first because back() on an empty vector is undefined.
            if (taken.empty() || taken.back() != agent.destination()) taken.push_back(agent.destination());
        }
        return taken;
    }
};

TEST_F(ShuffledPatrolTest, EveryCircuitVisitsEveryPointOnceInTheSameShuffledOrder) {
    start();
    holdPlayer();
    const auto taken = destinations(60 * 30);
    const size_t n = 4;
    // Nine entries are two full circuits of four and the start of a third, so the loop below
    // compares at least five pairs, beginning with entry 0 against entry 4.
    ASSERT_GE(taken.size(), 2 * n + 1);
    for (size_t i = 0; i + n < taken.size(); ++i) EXPECT_EQ(taken[i], taken[i + n]) << "circuit repeats";
    // Tuples have the ordering that std::set needs, and a repeated position would leave the set
    // smaller than four.
    std::set<std::tuple<float, float, float>> circuit;
    for (size_t i = 0; i < n; ++i) circuit.insert({taken[i].x, taken[i].y, taken[i].z});
    EXPECT_EQ(circuit.size(), n) << "one circuit holds every point once";
}

TEST_F(ShuffledPatrolTest, TheFirstPointWalkedToIsTheFirstOfTheShuffledCircuit) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        restartApplication();
        // The seed goes in after the restart and before start(), so whatever is drawn while the
        // scene starts up already follows it.
        world->random().setSeed(seed);
        start();
        holdPlayer();
        auto& patrol = component<game::Ghostpatrol>("ShuffleGhost");
        auto& agent = component<engine::NavMeshAgent>("ShuffleGhost");
        world->step();
        ASSERT_EQ(patrol.currentPatrolIndex, 0) << "seed " << seed << ": no advance before a path";
        const engine::ObjectRef first = patrol.patrolPoints[0];
        EXPECT_EQ(agent.destination(), first->transform().position()) << "seed " << seed;
        // The ghost stands on RoomPoint0; any other first point is walked to before the advance.
        if (first->name() == "RoomPoint0") continue;
        world->stepFrames(10);
        EXPECT_EQ(patrol.currentPatrolIndex, 0) << "seed " << seed;
    }
}

TEST_F(ShuffledPatrolTest, TheShuffleFollowsTheSeedAndEverySeedGivesAPermutation) {
    std::set<std::vector<std::string>> orders;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        restartApplication();
        world->random().setSeed(seed);
        start();
        world->step();
        std::vector<std::string> names;
        for (const auto& p : component<game::Ghostpatrol>("ShuffleGhost").patrolPoints)
            names.push_back(p->name());
        // The copy is sorted so that names keeps its circuit order for the set of orders. Equality
        // with the four known names rules out both a lost and a doubled point.
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"RoomPoint0", "RoomPoint1", "RoomPoint2", "RoomPoint3"}));
        orders.insert(names);
    }
    // Four points have 24 orders and two seeds may share one, so the test asks for more than one
    // order and not for six.
    EXPECT_GT(orders.size(), 1u) << "different seeds, different circuits";
}

TEST_F(ShuffledPatrolTest, OnePointStaysTheDestinationAndNoPointsLogsAnError) {
    start();
    auto& patrol = component<game::Ghostpatrol>("ShuffleGhost");
    // The list is cut to one point before the first step, so the ghost has taken no destination
    // from the longer list.
    patrol.patrolPoints.resize(1);
    const Vec3 only = patrol.patrolPoints[0]->transform().position();
    world->stepFrames(120);
    EXPECT_EQ(component<engine::NavMeshAgent>("ShuffleGhost").destination(), only);

    engine::GameObject& bare = world->createObject("Bare");
    bare.transform().setPosition({-10, 0, 10});
    auto& agent = bare.addComponent<engine::NavMeshAgent>();
    bare.addComponent<game::Ghostpatrol>();
    world->stepFrames(60);
    EXPECT_TRUE(engine::Log::contains("No patrol points assigned to the enemy."));
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(ShuffledPatrolTest, AnAgentThatStopsShortOfHalfAMetreNeverAdvances) {
    start();
    // The agent halts with 1 m left, more than the half metre that counts as arrival, so the index
    // stays put for the following 15 seconds.
    component<engine::NavMeshAgent>("ShuffleGhost").stoppingDistance = 1.f;
    world->stepFrames(30);  // past a first point it may already stand on
    const int index = component<game::Ghostpatrol>("ShuffleGhost").currentPatrolIndex;
    world->stepFrames(60 * 15);
    EXPECT_EQ(component<game::Ghostpatrol>("ShuffleGhost").currentPatrolIndex, index);
    EXPECT_NEAR(component<engine::NavMeshAgent>("ShuffleGhost").remainingDistance(), 1.f, 1e-3f);
}

TEST_F(ShuffledPatrolTest, TheHeadShowsWhileThePlayerIsInsideTheWatchedZone) {
    start();
    // Going false, true, false checks both the hiding and the return of the head.
    for (bool outside : {false, true, false}) {
        game::InsideTrigger::Outsiding = outside;
        world->step();
        EXPECT_EQ(object("ShuffleGhostHead").activeSelf(), !outside);
    }
}

TEST_F(PatrolGhostTest, RandomPointsPutTheObjectOnOneOfItsPoints) {
    // Storing only x is enough to tell the landings apart as long as StartA and StartB differ in
    // x.
    std::set<float> landed;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        restartApplication();
        world->random().setSeed(seed);
        start();
        const engine::Quat turned = object("Wanderer").transform().rotation();
        world->step();
        const Vec3 at = object("Wanderer").transform().position();
        EXPECT_TRUE(at == object("StartA").transform().position() ||
                    at == object("StartB").transform().position());
        EXPECT_EQ(object("Wanderer").transform().rotation(), turned);
        landed.insert(at.x);
    }
    EXPECT_EQ(landed.size(), 2u) << "both points come up";
}

TEST_F(PatrolGhostTest, TheMistDriftsSixMetresASecondForItsTimeOnceReleased) {
    struct Case {
        float times;
        float metres;
    };
    // The expected distance is 6 m/s times the duration: 4 s gives 24 m, 1 s gives 6 m and 0 s
    // gives none. The tolerance of 0.11 m is just over one frame of drift, 6 / 60 = 0.1 m.
    for (const Case& c : {Case{4.f, 24.f}, Case{1.f, 6.f}, Case{0.f, 0.f}}) {
        SCOPED_TRACE(c.times);
        restartApplication();
        start();
        world->stepFrames(2);
        auto& mist = component<game::Moveforward>("Mist");
        const Vec3 from = object("Mist").transform().position();
        mist.times = c.times;
        mist.isnowfree = true;
        // Six seconds outlast the longest case of four, so the drift has ended and the speed must
        // have gone to zero.
        world->stepFrames(60 * 6);
        EXPECT_NEAR(glm::length(object("Mist").transform().position() - from), c.metres, 0.11f);
        EXPECT_EQ(mist.speed, 0.f);
    }
}

}  // namespace
