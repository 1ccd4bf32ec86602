// The death sequence on the arena: the player's objects hidden, the fallen camera tumbling, and
// 3 s later the scene of the stored stage, whose IsAlive clears the flag.

#include <cmath>
#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ghosts/Camerafall.h"
#include "game/ghosts/IsAlive.h"
#include "game/ghosts/Randomrotation.h"
#include "tests/game/ghosts/ArenaWorld.h"

namespace {

using engine::Vec3;

// Kills the arena's player by calling SpawnPrefab directly, without a ghost, and follows what
// comes after: hidden objects, a tumbling fallen camera and a scene load 3 s later. dieAt stores
// the stage before the scene starts, runs the creation frame and then triggers the death, whose
// effects the tests look for after a further step. The loads list, emptied by start, records which
// scenes were loaded and how often. The last test leaves the death out and spins bare bodies to
// check the torque limits.
class DeathTest : public gametest::ArenaWorld {
  protected:
    // The arena at a stored stage, its player killed in the first frame.
    void dieAt(int stage) {
        prefs->setInt("Progressing", stage);
        start();
        holdPlayer();
        world->step();
        component<game::Camerafall>("PlayerCamera").SpawnPrefab();
    }
    engine::GameObject* fallenCamera() const { return world->findObject("FallenCamera"); }
};

struct Revival {
    int stage;
    // Empty when the stage has no scene to revive in, so that no load at all is expected.
    std::optional<int> scene;
};

void PrintTo(const Revival& r, std::ostream* os) {
    *os << "stage " << r.stage << ", ";
    if (r.scene)
        *os << "revives in scene " << *r.scene;
    else
        *os << "no revival";
}

class RevivalSceneTest : public DeathTest, public ::testing::WithParamInterface<Revival> {};

TEST_P(RevivalSceneTest, ThreeSecondsAfterADeathTheSceneOfTheStoredStageLoads) {
    const Revival r = GetParam();
    dieAt(r.stage);
    world->step();
    EXPECT_FALSE(object("PlayerHands").activeSelf());
    EXPECT_FALSE(object("Hud").activeSelf());
    while (world->time().time < 2.95) world->step();
    EXPECT_TRUE(loads.empty()) << "not before 3 s";
    // Ten frames of 1/60 s take the clock from about 2.95 to 3.12 s, past the 3 s counted from a
    // death just after the first frame.
    world->stepFrames(10);
    if (r.scene) {
        // Comparing the whole list also rules out a second load.
        ASSERT_EQ(loads, std::vector<int>{*r.scene});
        EXPECT_FALSE(game::IsAlive::aliveagain) << "the revived scene's IsAlive cleared it";
    } else {
        EXPECT_TRUE(loads.empty());
        EXPECT_TRUE(game::IsAlive::aliveagain) << "no revival: the player stays dead";
        EXPECT_FALSE(object("PlayerHands").activeSelf());
    }
}

// Stages up to 7, negative ones included, lead to scene 3; 8 and 9 lead to scene 2, 11 to scene 12
// and 12 back to scene 3. 10 and values past 12 load nothing.
INSTANTIATE_TEST_SUITE_P(EveryStage, RevivalSceneTest,
                         ::testing::Values(Revival{-1, 3}, Revival{0, 3}, Revival{1, 3}, Revival{2, 3},
                                           Revival{3, 3}, Revival{4, 3}, Revival{5, 3}, Revival{6, 3},
                                           Revival{7, 3}, Revival{8, 2}, Revival{9, 2},
                                           Revival{10, std::nullopt}, Revival{11, 12}, Revival{12, 3},
                                           Revival{13, std::nullopt}, Revival{40, std::nullopt}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes stage100, a
                             // number no other row uses.
                             return "stage" + std::to_string(info.param.stage < 0 ? 100 : info.param.stage);
                         });

TEST_F(DeathTest, ADeathAtStageEightStoresStepNineBeforeTheReload) {
    dieAt(8);
    world->step();
    // The new step is already stored one frame after the death, long before the load. Both 8 and 9
    // revive in scene 2, so the change does not alter the destination.
    EXPECT_EQ(prefs->getInt("Progressing", 0), 9);
}

TEST_F(DeathTest, TwoDeathsInOneFrameMakeTwoFallenCamerasAndOneReload) {
    dieAt(0);
    // Called before the next step, so both deaths fall in the same frame.
    component<game::Camerafall>("PlayerCamera").SpawnPrefab();
    world->step();
    int fallen = 0;
    for (const engine::GameObject* o : world->objects()) fallen += o->name() == "FallenCamera";
    EXPECT_EQ(fallen, 2);
    // Four seconds outlast the 3 s delay, so a second load would have appeared in the list.
    world->stepFrames(60 * 4);
    EXPECT_EQ(loads, std::vector<int>{3}) << "the second reload went with the first one's scene";
}

TEST_F(DeathTest, WithoutTheFallenCameraTemplateThePlayerStaysDeadWhereItIs) {
    start();
    holdPlayer();
    // Removing the template separates the effects: the flag and the hidden objects come without
    // it, while the load does not.
    component<game::Camerafall>("PlayerCamera").prefab = nullptr;
    world->step();
    component<game::Camerafall>("PlayerCamera").SpawnPrefab();
    world->stepFrames(60 * 4);
    EXPECT_TRUE(game::IsAlive::aliveagain);
    EXPECT_EQ(fallenCamera(), nullptr);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(object("PlayerHands").activeSelf());
}

TEST_F(DeathTest, ThePauseHoldsTheReload) {
    dieAt(0);
    world->time().timeScale = 0.f;
    // Five unscaled seconds would be enough for a load, so an empty list proves that the delay
    // runs on scaled time.
    world->stepFrames(60 * 5);
    EXPECT_TRUE(loads.empty());
    world->time().timeScale = 1.f;
    // The full 3 s are still to run after the pause, plus five frames of margin.
    world->stepFrames(60 * 3 + 5);
    EXPECT_EQ(loads, std::vector<int>{3});
}

// The fallen camera spins by a torque drawn within torqueStrength; zero strength falls straight.
TEST_F(DeathTest, TheFallenCameraTumblesWithinItsTorqueBound) {
    start();
    holdPlayer();
    world->step();
    struct Case {
        Vec3 strength;
        bool spins;
    };
    for (const Case& c : {Case{{10, 10, 10}, true}, Case{{0, 0, 0}, false}, Case{{0, 5, 0}, true}}) {
        SCOPED_TRACE(c.strength.y);
        engine::GameObject& fallen = world->createObject("Tumbler");
        // The strengths 10, 0 and 5 give x = 4, -6 and -1, so successive bodies start well apart.
        fallen.transform().setPosition({c.strength.y - 6.f, 1, -6});  // apart from the others
        fallen.addComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        auto& body = fallen.addComponent<engine::Rigidbody>();
        // The strength is set before the first step, ahead of the physics that turns the torque
        // into spin.
        fallen.addComponent<game::Randomrotation>().torqueStrength = c.strength;
        world->stepFrames(3);  // physics steps at its own fixed step
        const Vec3 spin = body.angularVelocity();
        EXPECT_EQ(glm::length(spin) > 1e-4f, c.spins);
        // Holds for the second and third cases. With (0, 5, 0) the body must spin, yet not about
        // x.
        if (c.strength.x == 0.f) {
            EXPECT_NEAR(spin.x, 0.f, 1e-4f) << "no torque on an axis without strength";
        }
        world->destroy(fallen);
    }
}

}  // namespace
