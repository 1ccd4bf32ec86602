// Agents on a navigation mesh built from a small level: a floor cut in two by a wall with a gap.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::Vec3;

namespace {

// Whether the level has a door standing in the gap (a movable obstacle).
bool gDoorInGap = false;

// Floor 20 x 20 m with its top at y = 0; a wall along z = 0 from x = -10 to 6 leaves a gap at x 6..10.
bool buildLevel(engine::World& w, std::string&) {
    engine::GameObject& level = w.createObject("Level");
    level.addComponent<engine::NavMeshSurface>();
    auto add = [&](const char* name, Vec3 position, Vec3 size) {
        engine::GameObject& o = w.createObject(name, &level);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().size = size;
    };
    add("Floor", {0, -0.5f, 0}, {20, 1, 20});
    add("Wall", {-2, 1.5f, 0}, {16, 3, 0.4f});
    add("Island", {30, -0.5f, 0}, {4, 1, 4});  // walkable, but nothing leads there
    if (gDoorInGap) {
        engine::GameObject& door = w.createObject("Door", &level);
        door.transform().setPosition({8, 1.5f, 0});
        door.addComponent<engine::BoxCollider>().size = {4, 3, 0.2f};
        door.addComponent<engine::NavMeshObstacle>();
    }
    // Outside the surface: a box that is not level geometry and cuts nothing.
    engine::GameObject& crate = w.createObject("Crate");
    crate.transform().setPosition({8, 0.5f, 0});
    crate.addComponent<engine::BoxCollider>();
    engine::GameObject& ghost = w.createObject("Ghost");
    ghost.transform().setPosition({0, 0, -5});
    auto& agent = ghost.addComponent<engine::NavMeshAgent>();
    agent.speed = 6.f;
    agent.acceleration = 20.f;
    return true;
}

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        world.scenes().set(0, "level", buildLevel);
        world.startAt(0);
        ghost = world.findObject("Ghost");
        agent = ghost->getComponent<engine::NavMeshAgent>();
    }
    Vec3 position() const { return ghost->transform().position(); }
    // Steps until the agent has arrived (or the frame budget ends); tracks where it walked.
    void walkUntilArrived(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            world.step();
            const Vec3 p = position();
            crossedWall |= std::abs(p.z) < 0.2f && p.x < 6.f;
            furthestX = std::max(furthestX, p.x);
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
                agent->velocity() == Vec3(0))
                return;
        }
    }

    engine::World world;
    engine::PhysicsWorld& physics = world.addSystem<engine::PhysicsWorld>();
    engine::Navigation& navigation = world.addSystem<engine::Navigation>();
    engine::GameObject* ghost = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    bool crossedWall = false;
    float furthestX = -100.f;
};

TEST_F(NavigationTest, TheMeshIsBuiltWhenTheSceneLoads) {
    ASSERT_TRUE(navigation.mesh().ready())
        << (engine::Log::lines().empty() ? "" : engine::Log::lines().back());
    EXPECT_TRUE(navigation.mesh().nearestPoint({0, 0, -5}));
    EXPECT_FALSE(navigation.mesh().nearestPoint({0, 0, -50})) << "far off the level";
}

TEST_F(NavigationTest, AnAgentWalksAroundAWallToItsDestination) {
    ASSERT_TRUE(agent->setDestination({0, 0, 5}));
    walkUntilArrived();
    EXPECT_NEAR(position().x, 0.f, 0.05f);
    EXPECT_NEAR(position().z, 5.f, 0.05f);
    EXPECT_NEAR(position().y, 0.f, 0.2f);
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(furthestX, 6.f) << "it went through the gap";
    EXPECT_LT(furthestX, 10.f);
}

TEST_F(NavigationTest, AStoppedAgentHoldsStillAndKeepsItsDestination) {
    agent->setDestination({0, 0, 5});
    world.stepFrames(20);
    agent->isStopped = true;
    world.step();
    const Vec3 held = position();
    world.stepFrames(60);
    EXPECT_EQ(position(), held);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    EXPECT_EQ(agent->destination(), Vec3(0, 0, 5));
    EXPECT_GT(agent->remainingDistance(), 5.f);
    agent->isStopped = false;
    walkUntilArrived();
    EXPECT_NEAR(position().z, 5.f, 0.05f);
}

TEST_F(NavigationTest, RemainingDistanceAnswersForThePreviousPathWhileOneIsPending) {
    EXPECT_EQ(agent->remainingDistance(), 0.f) << "no path yet";
    agent->setDestination({0, 0, 5});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    world.step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GT(agent->remainingDistance(), 14.f) << "around the wall, longer than the straight 10 m";
    walkUntilArrived();
    agent->setDestination({5, 0, 8});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 1e-3f);
}

// The agent stops at its stopping distance along the path, and says so.
class StoppingDistanceTest : public NavigationTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistanceTest, OnArrivalTheRemainingDistanceIsWithinTheStoppingDistance) {
    agent->stoppingDistance = GetParam();
    agent->setDestination({0, 0, 5});
    walkUntilArrived();
    EXPECT_LE(agent->remainingDistance(), GetParam()) << "arrived, as a patrol compares it";
    EXPECT_GT(agent->remainingDistance(), GetParam() - 0.05f) << "it stops there, not further on";
    const Vec3 left = Vec3(0, 0, 5) - position();
    EXPECT_NEAR(std::hypot(left.x, left.z), GetParam(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest, ::testing::Values(0.f, 0.5f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Centimetres" + std::to_string(static_cast<int>(info.param * 100.f));
                         });

TEST_F(NavigationTest, AnAgentMovedByHandWalksOnFromWhereItWasPut) {
    agent->setDestination({0, 0, 5});
    world.stepFrames(10);
    ghost->transform().setPosition({-5, 0, 6});
    walkUntilArrived();
    EXPECT_NEAR(position().x, 0.f, 0.05f);
    EXPECT_NEAR(position().z, 5.f, 0.05f);
    EXPECT_LT(furthestX, 1.f) << "from the far side it needs no detour through the gap";
}

// A ghost whose origin is its middle, placed that high above the floor, walks that high: the
// agent keeps its object baseOffset above the mesh all the way, around the wall too.
TEST_F(NavigationTest, AnAgentWithABaseOffsetKeepsItsObjectThatHighAboveTheMesh) {
    agent->baseOffset = 0.9f;
    ghost->transform().setPosition({0, 0.9f, -5});
    agent->setDestination({0, 0, 5});
    // Height of the object above the mesh point under it.
    auto heightAboveMesh = [&] {
        const Vec3 p = position();
        const auto floor = navigation.mesh().nearestPoint(p - Vec3(0, 0.9f, 0));
        return floor ? p.y - floor->y : -1.f;
    };
    float lowest = 100.f, highest = -100.f;
    for (int i = 0; i < 400; ++i) {  // about 24 m of path at 6 m/s, with time to spare
        world.step();
        lowest = std::min(lowest, heightAboveMesh());
        highest = std::max(highest, heightAboveMesh());
    }
    EXPECT_NEAR(position().z, 5.f, 0.05f) << "it arrived";
    EXPECT_NEAR(lowest, 0.9f, 0.01f) << "it never sinks towards the floor";
    EXPECT_NEAR(highest, 0.9f, 0.01f);
    ASSERT_TRUE(agent->warp({-4, 3, 4}));
    EXPECT_NEAR(heightAboveMesh(), 0.9f, 0.01f) << "a warp puts it on the mesh at the same height";
}

TEST_F(NavigationTest, TheAgentTurnsToFaceWhereItWalks) {
    agent->setDestination({5, 0, -5});
    world.stepFrames(60);
    EXPECT_GT(ghost->transform().forward().x, 0.9f);
}

// Where a path cannot be had, the agent says so and never reads as arrived.
TEST_F(NavigationTest, AnUnreachableDestinationIsReportedAndNeverReadsAsArrived) {
    struct Case {
        Vec3 goal;
        engine::NavMeshPathStatus status;
    };
    for (const Case& c : {Case{{0, 0, -50}, engine::NavMeshPathStatus::Invalid},
                          Case{{30, 0, 0}, engine::NavMeshPathStatus::Partial}}) {
        SCOPED_TRACE(c.goal.z);
        ghost->transform().setPosition({0, 0, -5});
        agent->setDestination(c.goal);
        world.step();
        EXPECT_EQ(agent->pathStatus(), c.status);
        if (c.status == engine::NavMeshPathStatus::Invalid) {
            EXPECT_TRUE(std::isinf(agent->remainingDistance()));
            EXPECT_FALSE(agent->hasPath());
            world.stepFrames(30);
            EXPECT_NEAR(position().z, -5.f, 1e-4f) << "it stands where it was";
        } else {
            walkUntilArrived();
            EXPECT_NEAR(position().x, 9.5f, 0.5f) << "it ends at the reachable edge nearest to the island";
            EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Partial)
                << "there, it is still partial";
        }
    }
    agent->setDestination({0, 0, -8});
    world.step();
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Complete);
}

// A destination that moves a little every frame slides the path's end; a full plan comes only
// after kReplanInterval or a jump beyond kReplanDistance.
TEST_F(NavigationTest, AFollowedTargetIsReplannedOnlyNowAndThen) {
    agent->speed = 2.f;
    const int frames = 120;  // 2 s
    for (int f = 0; f < frames; ++f) {
        agent->setDestination({-6.f + 0.02f * static_cast<float>(f), 0, -2});  // 1.2 m/s
        world.step();
    }
    const float seconds = static_cast<float>(frames) / 60.f;
    EXPECT_LE(agent->plansMade(), static_cast<int>(seconds / engine::NavMeshAgent::kReplanInterval) + 1);
    EXPECT_GE(agent->plansMade(), 2) << "the moving target is planned for again after the interval";
    const int before = agent->plansMade();
    agent->setDestination({5, 0, 5});
    world.step();
    EXPECT_EQ(agent->plansMade(), before + 1) << "a jump is planned for at once";
    walkUntilArrived();
    EXPECT_NEAR(position().z, 5.f, 0.05f);
    EXPECT_FALSE(crossedWall);
}

TEST_F(NavigationTest, WithoutRotationUpdatesTheAgentLeavesItsObjectsFacingAlone) {
    agent->updateRotation = false;
    ghost->transform().setEulerAngles({0, 180, 0});
    agent->setDestination({5, 0, -5});
    world.stepFrames(60);
    EXPECT_GT(position().x, 2.f);
    EXPECT_NEAR(ghost->transform().forward().z, -1.f, 1e-4f);
}

// Two agents walking head-on down the same stretch pass each other without overlapping.
TEST_F(NavigationTest, AgentsWalkingHeadOnKeepClearOfEachOther) {
    engine::GameObject& other = world.createObject("Other");
    other.transform().setPosition({6, 0, -5});
    auto& second = other.addComponent<engine::NavMeshAgent>();
    second.speed = agent->speed;
    second.acceleration = agent->acceleration;
    world.step();
    agent->setDestination({6, 0, -5});
    second.setDestination({-6, 0, -5});
    float closest = 100.f;
    for (int i = 0; i < 240; ++i) {
        world.step();
        const Vec3 d = other.transform().position() - position();
        closest = std::min(closest, std::hypot(d.x, d.z));
    }
    EXPECT_GE(closest, agent->radius + second.radius - 0.05f);
    EXPECT_NEAR(position().x, 6.f, 0.2f);
    EXPECT_NEAR(other.transform().position().x, -6.f, 0.2f);
}

// In a crowd an agent steers clear of the agents nearest to it, whatever their order in the
// scene: a standing agent in its way, made after seven others standing off to the side, turns it
// aside before they touch.
TEST_F(NavigationTest, AnAgentSteersAroundTheNearestOfACrowdNotTheFirstMade) {
    auto stand = [&](Vec3 at) {
        engine::GameObject& o = world.createObject("Bystander");
        o.transform().setPosition(at);
        o.addComponent<engine::NavMeshAgent>().isStopped = true;
    };
    for (int i = 0; i < 7; ++i) stand({-4.f + static_cast<float>(i), 0, -9});
    stand({0, 0, -5});  // in the way, made last
    ghost->transform().setPosition({-6, 0, -5});
    world.step();
    agent->setDestination({6, 0, -5});
    float aside = 0.f;
    for (int i = 0; i < 120 && position().x < -1.2f; ++i) {
        world.step();
        aside = std::abs(position().z + 5.f);
    }
    EXPECT_GT(aside, 0.1f) << "it has turned aside while still clear of the one in its way";
}

// The agents steer around where the others stand after their own walk in the same frame: one put
// by hand in another's way, and walked there by its own step earlier in the frame, already turns
// the other aside in that frame.
TEST_F(NavigationTest, AnAgentSteersAroundAnotherPutInItsWayEarlierInTheSameFrame) {
    agent->isStopped = true;
    ghost->transform().setPosition({-3, 0, 5});                 // beyond the wall, out of range
    engine::GameObject& walker = world.createObject("Walker");  // steps after the ghost
    walker.transform().setPosition({-6, 0, -5});
    auto& second = walker.addComponent<engine::NavMeshAgent>();
    second.speed = 2.f;
    world.step();
    second.setDestination({6, 0, -5});
    for (int i = 0; i < 30; ++i) world.step();
    ASSERT_EQ(second.velocity().z, 0.f) << "it walks straight along x while nobody is near";
    ghost->transform().setPosition(walker.transform().position() + Vec3(1.2f, 0, 0.1f));
    world.step();
    EXPECT_NE(second.velocity().z, 0.f) << "it has turned aside in the frame the ghost came";
}

// Overlapping agents are pushed apart pair by pair, each pair from where the pairs before left
// them: in a row of three, the middle one is pushed off the first, and so into the last.
TEST_F(NavigationTest, OverlappingAgentsArePushedApartFromWhereTheLastPushLeftThem) {
    std::vector<engine::GameObject*> row;
    for (float x : {0.f, 0.4f, 1.55f}) {
        engine::GameObject& o = world.createObject("InARow");
        o.transform().setPosition({x, 0, -8});
        o.addComponent<engine::NavMeshAgent>();
        row.push_back(&o);
    }
    world.step();
    // The first pair overlaps by 0.6 m: to -0.3 and 0.7; the second, apart before, now by 0.15 m.
    EXPECT_NEAR(row[0]->transform().position().x, -0.3f, 0.01f);
    EXPECT_NEAR(row[1]->transform().position().x, 0.625f, 0.01f);
    EXPECT_NEAR(row[2]->transform().position().x, 1.625f, 0.01f);
}

// A door in the gap is left out of the baked mesh and blocks agents only while it stands there.
class DoorTest : public NavigationTest {
  protected:
    void SetUp() override {
        gDoorInGap = true;
        NavigationTest::SetUp();
        gDoorInGap = false;
        door = world.findObject("Door");
    }
    engine::GameObject* door = nullptr;
};

TEST_F(DoorTest, AClosedDoorBlocksTheGapAndAnOpenedOneLetsTheAgentThrough) {
    agent->setDestination({0, 0, 5});
    world.stepFrames(30);
    EXPECT_TRUE(door->getComponent<engine::NavMeshObstacle>()->carving());
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Partial) << "the door shuts the only way";
    door->transform().setEulerAngles({0, 90, 0});  // swung open, across the gap's middle
    walkUntilArrived();
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Complete);
    EXPECT_NEAR(position().z, 5.f, 0.05f);
    EXPECT_GT(furthestX, 6.f) << "through the gap, beside the open door";
}

TEST_F(DoorTest, TheDoorIsNotBakedIntoTheMesh) {
    door->getComponent<engine::NavMeshObstacle>()->setEnabled(false);
    agent->setDestination({0, 0, 5});
    walkUntilArrived();
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Complete);
    EXPECT_NEAR(position().z, 5.f, 0.05f);
}

TEST_F(DoorTest, ADoorClosingOnAWalkingAgentStopsItAtTheDoor) {
    door->setActive(false);
    agent->setDestination({0, 0, 5});
    world.stepFrames(60);
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Complete);
    door->setActive(true);
    walkUntilArrived();
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Partial);
    EXPECT_LT(position().z, -0.3f) << "it waits on its own side";
}

// A level built again in the same process (a scene reloaded) comes from the layers kept from
// the first build: its paths are the same, and the first mesh's obstacles stayed in that mesh.
TEST(NavigationRebuilt, ALevelBuiltAgainFindsTheSamePathsAndNoneOfTheFirstOnesObstacles) {
    auto pathThroughTheGap = [](bool door, int frames, std::vector<Vec3>& corners) {
        engine::World world;
        world.addSystem<engine::PhysicsWorld>();
        auto& navigation = world.addSystem<engine::Navigation>();
        gDoorInGap = door;
        world.scenes().set(0, "level", buildLevel);
        const bool started = world.startAt(0);
        gDoorInGap = false;
        world.stepFrames(frames);
        return started && navigation.mesh().findPath({0, 0, -5}, {0, 0, 5}, corners);
    };
    std::vector<Vec3> first, shut, again;
    ASSERT_TRUE(pathThroughTheGap(false, 0, first));
    ASSERT_TRUE(pathThroughTheGap(true, 30, shut));  // the door cuts this mesh
    EXPECT_GT(glm::length(shut.back() - Vec3(0, 0, 5)), 1.f) << "the closed door shuts the gap";
    ASSERT_TRUE(pathThroughTheGap(false, 30, again));
    EXPECT_EQ(again, first);
}

// Many obstacles moving at once ask for more changes than the tile cache takes in a frame: none
// of their cuts may be lost, and once they are gone the floor they stood on is walkable again.
TEST_F(NavigationTest, CutsOfManyMovingObstaclesAreAllWithdrawnWhenTheyGo) {
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& crate = world.createObject("Crate");
        crate.transform().setPosition({-9.f + 0.45f * static_cast<float>(i), 0.5f, -5.f});
        crate.addComponent<engine::BoxCollider>().size = Vec3(0.3f);
        crate.addComponent<engine::NavMeshObstacle>();
        crates.push_back(&crate);
    }
    for (int frame = 0; frame < 30; ++frame) {
        for (engine::GameObject* crate : crates) crate->transform().translate({0, 0, 0.2f});
        world.step();
    }
    for (engine::GameObject* crate : crates) crate->setActive(false);
    world.stepFrames(300);
    // Every spot the crates passed over on this side of the wall.
    int cut = 0;
    for (engine::GameObject* crate : crates)
        for (float z = -5.f; z <= -1.f; z += 0.2f) {
            const Vec3 spot(crate->transform().position().x, 0.f, z);
            const auto onMesh = navigation.mesh().nearestPoint(spot);
            cut += !onMesh || std::hypot(onMesh->x - spot.x, onMesh->z - spot.z) > 0.05f;
        }
    EXPECT_EQ(cut, 0) << "spots still cut out of the floor";
}

TEST(NavigationTooLarge, AWalkableAreaTooLargeForItsCellsIsRefusedWithAReason) {
    engine::Log::clear();
    engine::World world;
    world.addSystem<engine::PhysicsWorld>();
    auto& navigation = world.addSystem<engine::Navigation>();
    world.scenes().set(0, "huge", [](engine::World& w, std::string&) {
        engine::GameObject& level = w.createObject("Level");
        level.addComponent<engine::NavMeshSurface>().cellSize = 0.05f;
        engine::GameObject& floor = w.createObject("Floor", &level);
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().size = {4000, 1, 4000};
        return true;
    });
    world.startAt(0);
    EXPECT_FALSE(navigation.mesh().ready());
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_EQ(engine::Log::lines().back(),
              "navigation mesh of scene 0 not built: the walkable area is too large for its cell size");
}

TEST(NavigationWithoutSurface, ASceneWithoutASurfaceHasNoMeshAndAgentsStandStill) {
    engine::World world;
    world.addSystem<engine::Navigation>();
    world.scenes().set(0, "empty", [](engine::World& w, std::string&) {
        w.createObject("Ghost").addComponent<engine::NavMeshAgent>();
        return true;
    });
    world.startAt(0);
    auto* agent = world.findObject("Ghost")->getComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(agent->setDestination({1, 0, 1}));
    world.stepFrames(10);
    EXPECT_EQ(world.findObject("Ghost")->transform().position(), Vec3(0));
}

}  // namespace
