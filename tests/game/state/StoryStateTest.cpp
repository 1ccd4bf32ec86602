// The story step: loading, the flags derived from the stage, and the road of raisers and setters.

#include <functional>

#include "engine/core/GameObject.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/flow/Goingsecond.h"
#include "game/items/Noteadd.h"
#include "game/settings/Datamanager.h"
#include "game/state/StoryData.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;
using game::StoryData;

class StoryStateTest : public gametest::GameWorld {
  protected:
    // A scene with the StoryData, a door with Awakeningtrigger and the second-floor trigger.
    void startStoryScene(int storedStage) {
        prefs->setInt("Progressing", storedStage);
        scene(4, [this](World& w) {
            story = &w.createObject("story").addComponent<StoryData>();
            awakening = &w.createObject("door").addComponent<game::Awakeningtrigger>();
            second = &w.createObject("second").addComponent<game::Goingsecond>();
            player = &w.createObject("player");
            player->setTag("Player");
            ghost = &w.createObject("ghost");
            ghost->setTag("Enemy");
        });
        start(4);
    }
    StoryData* story = nullptr;
    game::Awakeningtrigger* awakening = nullptr;
    game::Goingsecond* second = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* ghost = nullptr;
};

TEST_F(StoryStateTest, FreshInstallationReadsStageZero) {
    startStoryScene(0);
    prefs->deleteAll();
    world.loadScene(4);
    world.step();
    EXPECT_EQ(StoryData::Story.get(), 0);
    world.step();
    EXPECT_EQ(stored("Progressing"), 0);
}

TEST_F(StoryStateTest, CreationUnlocksDiaryEntriesAndUpdateOfferByStage) {
    struct Row {
        int stage;
        int addnotes;
        int newapk;
    };
    // -1 marks the flag as untouched (it keeps the value it had).
    const Row rows[] = {{0, -1, -1}, {3, -1, -1}, {4, 1, -1},  {5, 2, 1},    {6, 3, -1},
                        {7, -1, -1}, {8, 4, -1},  {9, -1, -1}, {12, -1, -1}, {-3, -1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        game::Noteadd::Addnotes = -1;
        game::Datamanager::newapk = -1;
        prefs->setInt("Progressing", row.stage);
        scene(4, [](World& w) { w.createObject("story").addComponent<StoryData>(); });
        world.startAt(4);
        EXPECT_EQ(StoryData::Story.get(), row.stage);
        EXPECT_EQ(game::Noteadd::Addnotes.get(), row.addnotes);
        EXPECT_EQ(game::Datamanager::newapk.get(), row.newapk);
    }
}

class StageRoad;

struct RoadStep {
    const char* name;
    int before;  // stored stage and Story at the start
    std::function<void(StageRoad&)> act;
    int after;
};

class StageRoad : public StoryStateTest, public ::testing::WithParamInterface<RoadStep> {
  public:
    game::Awakeningtrigger& door() { return *awakening; }
    game::Goingsecond& floor() { return *second; }
    engine::GameObject& thePlayer() { return *player; }
    engine::GameObject& theGhost() { return *ghost; }
    StoryData& data() { return *story; }
};

TEST_P(StageRoad, StoryStepAfterTheOperationIsStoredNextFrame) {
    const RoadStep& step = GetParam();
    startStoryScene(step.before);
    step.act(*this);
    EXPECT_EQ(StoryData::Story.get(), step.after);
    world.step();
    EXPECT_EQ(stored("Progressing"), step.after);
}

INSTANTIATE_TEST_SUITE_P(
    Road, StageRoad,
    ::testing::Values(
        RoadStep{"EventCountRaises", 3, [](StageRoad& t) { t.data().EventCount(); }, 4},
        RoadStep{"EventCountIsRelative", 12, [](StageRoad& t) { t.data().EventCount(); }, 13},
        RoadStep{"TwoRaisesInOneFrameAdvanceTwo", 1,
                 [](StageRoad& t) {
                     t.data().EventCount();
                     t.data().EventCount();
                 },
                 3},
        RoadStep{"AwakeningDoorAtFourRaises", 4, [](StageRoad& t) { t.door().Goingplay(); }, 5},
        RoadStep{"AwakeningDoorElsewhereDoesNothing", 5, [](StageRoad& t) { t.door().Goingplay(); }, 5},
        RoadStep{"AwakeningDoorBelowDoesNothing", 3, [](StageRoad& t) { t.door().Goingplay(); }, 3},
        RoadStep{"SecondFloorSetsElevenForAnyCollider", 10,
                 [](StageRoad& t) { t.floor().onTriggerEnter(t.theGhost()); }, 11},
        RoadStep{"SecondFloorSetIsAbsolute", 12, [](StageRoad& t) { t.floor().onTriggerEnter(t.theGhost()); },
                 11}),
    [](const ::testing::TestParamInfo<RoadStep>& info) { return std::string(info.param.name); });

TEST_F(StoryStateTest, AwakeningDoorStartsTheCinematicFiveSecondsLater) {
    startStoryScene(4);
    awakening->Goingplay();
    EXPECT_TRUE(engine::Log::contains("5"));
    EXPECT_TRUE(awakening->isInvoking("PlayScenematic"));
    world.stepFrames(60 * 5 + 2);
    EXPECT_FALSE(awakening->isInvoking("PlayScenematic"));
}

TEST_F(StoryStateTest, SecondFloorLoadsTheVideoSceneForThePlayerOnly) {
    startStoryScene(10);
    second->onTriggerEnter(*ghost);
    world.step();
    EXPECT_TRUE(loads.empty());
    second->onTriggerEnter(*player);
    world.step();
    EXPECT_EQ(loads, std::vector<int>{2});
}

}  // namespace
