// The story step: loading, the flags derived from the stage, and the road of raisers and setters.

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/flow/Endtrigger.h"
#include "game/flow/Goingsecond.h"
#include "game/flow/Scenetransition.h"
#include "game/interaction/Enddoor.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Percount.h"
#include "game/interaction/Percountmanager.h"
#include "game/interaction/TalkativeInter.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/Noteadd.h"
#include "game/items/PutCCTV.h"
#include "game/settings/Activephone.h"
#include "game/settings/Datamanager.h"
#include "game/state/StoryData.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;
using game::StoryData;

// Tests call the components directly instead of walking a player through the scene, then compare
// the static Story field with the stored key. The pointers below belong to the current scene and
// are set again whenever its builder runs.
class StoryStateTest : public gametest::GameWorld {
  protected:
    // A scene with the StoryData and one of each component that raises or sets the story step:
    // the awakening door, the second-floor and end triggers, two counted inspections, the bed,
    // a CCTV mark, the phone door, the last door, and a look probe facing a door to destination 7.
    void startStoryScene(int storedStage) {
        // Stored before the scene is built, because StoryData reads the stage at creation.
        prefs->setInt("Progressing", storedStage);
        // Systems belong to the world, not the scene, so a second call on the same world must not
        // add another one.
        if (!world.system<engine::PhysicsWorld>()) world.addSystem<engine::PhysicsWorld>();
        engine::Input::of(world);
        scene(4, [this](World& w) {
            story = &w.createObject("story").addComponent<StoryData>();
            awakening = &w.createObject("door").addComponent<game::Awakeningtrigger>();
            second = &w.createObject("second").addComponent<game::Goingsecond>();
            endTrigger = &w.createObject("end").addComponent<game::Endtrigger>();
            player = &w.createObject("player");
            // The two tags let a test tell what happens for any collider from what happens for the
            // player alone.
            player->setTag("Player");
            ghost = &w.createObject("ghost");
            ghost->setTag("Enemy");
            // The tally completes only when both listed objects have been inspected. inspect()
            // finds them by the names counted0 and counted1, so the names must keep that pattern.
            w.createObject("tally").addComponent<game::Percountmanager>().interactableObjects = {
                &w.createObject("counted0").addComponent<game::Percount>(),
                &w.createObject("counted1").addComponent<game::Percount>()};
            bed = &w.createObject("bed").addComponent<game::TalkativeInter>();
            bed->ID = "Bed";
            mark = &w.createObject("mark").addComponent<game::PutCCTV>();
            phoneDoor = &w.createObject("phone door").addComponent<game::Activephone>();
            lastDoor = &w.createObject("last door").addComponent<game::Enddoor>();
            buildProbeAtDoorToSeven(w);
        });
        start(4);
    }
    // Builds what a touch needs to reach a door: a camera, a screen area that accepts the finger
    // and a tagged collider in front of the view.
    void buildProbeAtDoorToSeven(World& w) {
        auto& view = w.createObject("view");
        auto& probe = view.addComponent<game::Interact>();
        probe.fpscam = &view.addComponent<engine::Camera>();
        touchArea = &w.createObject("touchArea").addComponent<engine::RectTransform>();
        // With anchors and pivot all at zero, anchoredPosition is the lower left corner, so the
        // area spans 100 to 300 on both axes and its centre is (200, 200).
        touchArea->anchorMin = touchArea->anchorMax = touchArea->pivot = engine::Vec2(0.f);
        touchArea->anchoredPosition = {100.f, 100.f};
        touchArea->sizeDelta = {200.f, 200.f};
        probe.touchArea = touchArea;
        auto& door = w.createObject("door to 7");
        // The tag is taken from the probe itself, so the door matches whatever the probe looks
        // for.
        door.setTag(probe.Doors);
        // Two units along z from the view, which is left where it was created.
        door.transform().setPosition({0.f, 0.f, 2.f});
        door.addComponent<engine::BoxCollider>();
        door.addComponent<game::Scenetransition>().values = 7;
    }
    StoryData* story = nullptr;
    game::Awakeningtrigger* awakening = nullptr;
    game::Goingsecond* second = nullptr;
    game::Endtrigger* endTrigger = nullptr;
    game::TalkativeInter* bed = nullptr;
    game::PutCCTV* mark = nullptr;
    game::Activephone* phoneDoor = nullptr;
    game::Enddoor* lastDoor = nullptr;
    engine::RectTransform* touchArea = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* ghost = nullptr;
};

TEST_F(StoryStateTest, FreshInstallationReadsStageZero) {
    startStoryScene(0);
    // The store is emptied after the first start and the scene loaded again, so that a new
    // StoryData is created without the key seeded above.
    prefs->deleteAll();
    world.loadScene(4);
    world.step();
    EXPECT_EQ(StoryData::Story.get(), 0);
    world.step();
    EXPECT_EQ(stored("Progressing"), 0);
}

// The unlocks go by the exact stage, not by a threshold: 4, 5, 6 and 8 set the diary count to 1,
// 2, 3 and 4, and stage 5 alone opens the update offer. Stage 7 sets nothing, although it lies
// past 6.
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
        // The fields are static and carry over between rows: without the reset, stage 7 would
        // still show the 3 set by stage 6.
        game::Noteadd::Addnotes = -1;
        game::Datamanager::newapk = -1;
        prefs->setInt("Progressing", row.stage);
        // StoryData is alone in the scene; a Noteadd or Datamanager would load its own key over
        // the -1 markers.
        scene(4, [](World& w) { w.createObject("story").addComponent<StoryData>(); });
        world.startAt(4);
        // No step has run yet, so the unlocks must have happened at creation.
        EXPECT_EQ(StoryData::Story.get(), row.stage);
        EXPECT_EQ(game::Noteadd::Addnotes.get(), row.addnotes);
        EXPECT_EQ(game::Datamanager::newapk.get(), row.newapk);
    }
}

// The unlocks of stages 4, 5, 6 and 8 must survive the holders loading the stored values,
// whichever of StoryData, Noteadd and Datamanager a scene creates first.
TEST_F(StoryStateTest, UnlocksHoldWhateverTheCreationOrder) {
    struct Row {
        int stage;
        int notes;
        int apk;
    };
    const Row rows[] = {{4, 1, 0}, {5, 2, 1}, {6, 3, 0}, {8, 4, 0}};
    // With the story first, a holder created later loads its stored 0 and could wipe out the
    // unlock; with the holders first, the story sets the fields after they have loaded.
    for (bool storyFirst : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.stage) + (storyFirst ? " story first" : " holders first"));
            // Clears what the row before stored: the APK 1 of stage 5 would otherwise still be
            // there at stage 6, where 0 is expected.
            prefs->deleteAll();
            prefs->setInt("Progressing", row.stage);
            scene(4, [storyFirst](World& w) {
                if (storyFirst) w.createObject("story").addComponent<StoryData>();
                w.createObject("notes").addComponent<game::Noteadd>();
                w.createObject("data").addComponent<game::Datamanager>();
                if (!storyFirst) w.createObject("story").addComponent<StoryData>();
            });
            world.startAt(4);
            // The expectations read the store, so the holders need one frame to write their
            // fields.
            world.step();
            EXPECT_EQ(stored("Notes"), row.notes);
            EXPECT_EQ(stored("APK"), row.apk);
        }
    }
}

// Declared ahead because the two types need each other: a step acts on a StageRoad, and StageRoad
// is parameterised by RoadStep.
class StageRoad;

struct RoadStep {
    const char* name;
    int before;  // stored stage and Story at the start
    std::function<void(StageRoad&)> act;
    int after;
};

// Failures name the step rather than dumping its bytes.
void PrintTo(const RoadStep& step, std::ostream* os) {
    *os << step.name;
}

// The accessors are public because the lambdas in the table are not members of the fixture and
// cannot reach its protected pointers.
class StageRoad : public StoryStateTest, public ::testing::WithParamInterface<RoadStep> {
  public:
    game::Awakeningtrigger& door() { return *awakening; }
    game::Goingsecond& floor() { return *second; }
    game::Endtrigger& end() { return *endTrigger; }
    engine::GameObject& thePlayer() { return *player; }
    engine::GameObject& theGhost() { return *ghost; }
    StoryData& data() { return *story; }
    game::TalkativeInter& theBed() { return *bed; }
    game::Activephone& phone() { return *phoneDoor; }
    game::Enddoor& last() { return *lastDoor; }
    /// Inspects one of the two counted objects.
    void inspect(int index) {
        world.findObject("counted" + std::to_string(index))->getComponent<game::Percount>()->Interact();
    }
    /// Inspects both counted objects; the second one is the last.
    void inspectBoth() {
        // No frame passes between the two inspections, so the tally has to complete within the
        // second call itself.
        inspect(0);
        inspect(1);
    }
    /// Installs a camera on the mark with `installed` cameras already in place.
    void installCamera(int installed) {
        // The count is preset, so one installation stands for a whole series: 3 in place makes
        // this the fourth camera, the one that raises the story.
        game::CCTVcontrol::completedCCTV = installed;
        mark->CCTVonXmark();
    }
    /// Touches the door to destination 7 under the look probe: the finger lands in one frame.
    void touchDoorToSeven() {
        // The tap is only queued here; the step that follows lets the probe see it, find the door
        // and set the story before act returns.
        engine::Input::of(world).tap(touchArea->screenRect().center());
        world.step();
    }
};

// The field must hold the new stage as soon as the operation returns, while the store follows one
// frame later. Code that reads Progressing in between still gets the old stage.
TEST_P(StageRoad, StoryStepAfterTheOperationIsStoredNextFrame) {
    const RoadStep& step = GetParam();
    startStoryScene(step.before);
    step.act(*this);
    EXPECT_EQ(StoryData::Story.get(), step.after);
    world.step();
    EXPECT_EQ(stored("Progressing"), step.after);
}

// Raisers add one to whatever stage they meet, so each is also run from a stage off its usual
// path: the bed takes 2 to 3 and 9 to 10. Setters write a fixed stage even if that moves the story
// back: the last door takes 11 to 8. The awakening door is a guarded raiser that acts at stage 4
// alone. The camera rows surround the fourth installation with the third and fifth, which change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Road, StageRoad,
    ::testing::Values(
        RoadStep{"EventCountRaises", 3, [](StageRoad& t) { t.data().EventCount(); }, 4},
        RoadStep{"EventCountIsRelative", 12, [](StageRoad& t) { t.data().EventCount(); }, 13},
        RoadStep{"TwoRaisesInOneFrameAdvanceTwo", 1,
                 [](StageRoad& t) {
                     // Both calls come before any step and each must count: 1 becomes 3, so a
                     // raise works on the field and not on the stored value, which is still 1.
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
                 11},
        RoadStep{"EndTriggerSetIsAbsolute", 11, [](StageRoad& t) { t.end().onTriggerEnter(t.thePlayer()); },
                 8},
        RoadStep{"LastCountedInspectionRaises", 0, [](StageRoad& t) { t.inspectBoth(); }, 1},
        RoadStep{"CountedInspectionBeforeTheLastLeaves", 0, [](StageRoad& t) { t.inspect(1); }, 0},
        RoadStep{"LastCountedInspectionIsRelative", 6, [](StageRoad& t) { t.inspectBoth(); }, 7},
        RoadStep{"BedSleepRaises", 2, [](StageRoad& t) { t.theBed().AddStory(); }, 3},
        RoadStep{"BedSleepIsRelative", 9, [](StageRoad& t) { t.theBed().AddStory(); }, 10},
        RoadStep{"FourthCameraRaises", 1, [](StageRoad& t) { t.installCamera(3); }, 2},
        RoadStep{"FourthCameraIsRelative", 5, [](StageRoad& t) { t.installCamera(3); }, 6},
        RoadStep{"ThirdCameraLeaves", 1, [](StageRoad& t) { t.installCamera(2); }, 1},
        RoadStep{"FifthCameraLeaves", 2, [](StageRoad& t) { t.installCamera(4); }, 2},
        RoadStep{"LastDoorSetsEight", 7, [](StageRoad& t) { t.last().Openlast(); }, 8},
        RoadStep{"LastDoorSetIsAbsolute", 11, [](StageRoad& t) { t.last().Openlast(); }, 8},
        RoadStep{"PhoneDoorSetsTen", 9, [](StageRoad& t) { t.phone().Entry(); }, 10},
        RoadStep{"PhoneDoorSetIsAbsolute", 12, [](StageRoad& t) { t.phone().Entry(); }, 10},
        RoadStep{"DoorToSevenSetsTwelve", 11, [](StageRoad& t) { t.touchDoorToSeven(); }, 12},
        RoadStep{"DoorToSevenSetIsAbsolute", 3, [](StageRoad& t) { t.touchDoorToSeven(); }, 12}),
    [](const ::testing::TestParamInfo<RoadStep>& info) { return std::string(info.param.name); });

TEST_F(StoryStateTest, AwakeningDoorStartsTheCinematicFiveSecondsLater) {
    startStoryScene(4);
    awakening->Goingplay();
    EXPECT_TRUE(engine::Log::contains("5"));
    // The cinematic waits as a delayed call under this method name, so renaming the method means
    // changing the string as well.
    EXPECT_TRUE(awakening->isInvoking("PlayScenematic"));
    // Five seconds are 300 frames; the two extra absorb rounding in the summed frame times.
    world.stepFrames(60 * 5 + 2);
    // No longer pending means that the delay ran out and the call was made.
    EXPECT_FALSE(awakening->isInvoking("PlayScenematic"));
}

// The trigger has two effects with different conditions: any collider sets the story to 11, but
// only the object tagged Player loads a scene.
TEST_F(StoryStateTest, SecondFloorLoadsTheVideoSceneForThePlayerOnly) {
    startStoryScene(10);
    second->onTriggerEnter(*ghost);
    // A step comes before each look at loads, so a load that was requested but waits for the frame
    // would show up.
    world.step();
    EXPECT_TRUE(loads.empty());
    second->onTriggerEnter(*player);
    world.step();
    // Comparing the whole list also rules out a second load, as well as one left over from the
    // ghost's contact.
    EXPECT_EQ(loads, std::vector<int>{2});
}

}  // namespace
