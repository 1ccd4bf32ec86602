// Scene set-up by stage, video endings, and the helpers that force stored or shared state.

#include "engine/physics/BoxCollider.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/flow/Chaptertwo.h"
#include "game/flow/Cinematicmanager.h"
#include "game/flow/Disableall.h"
#include "game/flow/Endchapter.h"
#include "game/flow/Endtrigger.h"
#include "game/flow/Ghostdisapear.h"
#include "game/flow/Scriptmodifiyer.h"
#include "game/flow/Teststory.h"
#include "game/flow/VideoScenematic.h"
#include "game/flow/Videotransit.h"
#include "game/ghosts/Toyghost.h"
#include "game/items/Inventory.h"
#include "game/player/Iphonerecognition.h"
#include "game/player/MultipleTargetIndicator.h"
#include "game/state/StoryData.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;

// Each test stores a stage, registers a scene builder and starts that scene. Builders run during
// the start and fill local pointers by reference, so those pointers are usable only after it. The
// world and the static game state carry over between rounds of a loop, which is why rounds set
// again what they depend on.
class ChapterTest : public gametest::GameWorld {
  protected:
    // The references come back in creation order, so index n is the object whose name ends in n.
    static std::vector<engine::ObjectRef> objects(World& w, const char* prefix, int n) {
        std::vector<engine::ObjectRef> out;
        for (int i = 0; i < n; ++i) out.push_back(w.createObject(prefix + std::to_string(i)).ref());
        return out;
    }
    // Reads each object's own flag, in list order, so a whole set can be compared in one
    // expectation.
    static std::vector<bool> shown(const std::vector<engine::ObjectRef>& list) {
        std::vector<bool> out;
        for (const auto& o : list) out.push_back(o->activeSelf());
        return out;
    }
    // Leaves playOnAwake at its default; tests that start the video by hand switch it off in their
    // builder.
    engine::VideoPlayer& addVideo(World& w, float seconds) {
        VideoSystem::of(w);
        auto& player = w.createObject("video").addComponent<engine::VideoPlayer>();
        player.clip = std::make_shared<engine::VideoClip>();
        player.clip->length = seconds;
        return player;
    }
    using VideoSystem = engine::VideoSystem;
};

TEST_F(ChapterTest, VideoSceneEndLeadsOnByStage) {
    // Pairs of stored stage and the scene loaded when the video ends; -1 stands for no load at
    // all.
    const std::pair<int, int> rows[] = {{1, 3},  {6, 3},  {9, 3},  {11, 12},
                                        {12, 0}, {0, -1}, {5, -1}, {10, -1}};
    for (const auto& [stage, expected] : rows) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        scene(2, [&](World& w) { addVideo(w, 0.5f).gameObject().addComponent<game::Videotransit>(); });
        start(2);
        // Drops the previous row's load. From the second row on the listener is also already in
        // place while the scene starts, so anything recorded by the start itself must go too.
        loads.clear();
        // The half-second clip must still be running after 20 frames and be over after 40, which
        // holds for frames between 1/80 s and 1/40 s long.
        world.stepFrames(20);
        EXPECT_TRUE(loads.empty()) << "nothing before the end";
        world.stepFrames(20);
        if (expected < 0)
            EXPECT_TRUE(loads.empty());
        else
            EXPECT_EQ(loads, std::vector<int>{expected});
    }
}

TEST_F(ChapterTest, AwakeningCinematicLeadsToTheHospitalAtStageFive) {
    // Stages 4 and 6 sit on either side of 5 and must load nothing, so the condition is an exact
    // match and not a threshold.
    for (const auto& [stage, expected] : {std::pair{5, 4}, std::pair{4, -1}, std::pair{6, -1}}) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        game::VideoScenematic* cinematic = nullptr;
        scene(3, [&](World& w) {
            auto& player = addVideo(w, 0.5f);
            // The video must not run before the cinematic has been told to play.
            player.playOnAwake = false;
            cinematic = &player.gameObject().addComponent<game::VideoScenematic>();
        });
        start(3);
        loads.clear();
        cinematic->Onplayscenematic();
        cinematic->videoPlayer->play();
        world.stepFrames(40);
        if (expected < 0)
            EXPECT_TRUE(loads.empty());
        else
            EXPECT_EQ(loads, std::vector<int>{expected});
    }
}

// Follows the whole chain: the door raises the stage from 4 to 5, the scene goes dark, the
// cinematic camera comes on, and the end of the video loads scene 4, as stage 5 demands.
TEST_F(ChapterTest, AwakeningRoadSwitchesTheSceneOffAndStartsTheCinematic) {
    prefs->setInt("Progressing", 4);
    game::Awakeningtrigger* door = nullptr;
    std::vector<engine::ObjectRef> lights;
    scene(3, [&](World& w) {
        w.createObject("story").addComponent<game::StoryData>();
        auto& cinematicCam = w.createObject("cinematic cam");
        auto& player = addVideo(w, 1.f);
        player.playOnAwake = false;
        door = &w.createObject("door").addComponent<game::Awakeningtrigger>();
        auto& off = w.createObject("off").addComponent<game::Disableall>();
        lights = objects(w, "light", 2);
        off.disables = lights;
        // Starting from off makes the later check meaningful: lights found on after the start were
        // switched on by the scene's components.
        for (auto& l : lights) l->setActive(false);  // the first creation step turns them on
        door->cinematiccam = cinematicCam.ref();
        door->disables = &off;
        door->videoScenematic = &player.gameObject().addComponent<game::VideoScenematic>();
    });
    start(3);
    EXPECT_FALSE(door->cinematiccam->activeSelf());
    EXPECT_EQ(shown(lights), (std::vector<bool>{true, true}));

    door->Goingplay();
    world.step();
    EXPECT_EQ(stored("Progressing"), 5);
    // The switch may come with a delay; only the state after 300 frames is checked, not the moment
    // it happens.
    world.stepFrames(60 * 5);
    EXPECT_EQ(shown(lights), (std::vector<bool>{false, false}));
    EXPECT_TRUE(door->cinematiccam->activeSelf());
    door->videoScenematic->videoPlayer->play();
    // Seventy frames cover the one-second clip. The video is started by hand here, since
    // playOnAwake is off.
    world.stepFrames(70);
    // The exact list also proves that nothing was loaded earlier, during the long wait.
    EXPECT_EQ(loads, std::vector<int>{4});
}

TEST_F(ChapterTest, VideoSceneShowsOnlyTheVideoOfTheStage) {
    // Stages 1, 9, 11 and 12 pick videos 0 to 3 in that order. Stage 6 has no video of its own
    // here and leaves all four objects active.
    const std::pair<int, std::vector<bool>> rows[] = {{1, {true, false, false, false}},
                                                      {9, {false, true, false, false}},
                                                      {11, {false, false, true, false}},
                                                      {12, {false, false, false, true}},
                                                      {6, {true, true, true, true}}};
    for (const auto& [stage, expected] : rows) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        game::Cinematicmanager* manager = nullptr;
        scene(2, [&](World& w) {
            manager = &w.createObject("videos").addComponent<game::Cinematicmanager>();
            manager->Vids = objects(w, "vid", 4);
        });
        // Started directly on the world, since this test does not look at recorded loads. The
        // choice must be made during the start, as no frame is stepped before the check.
        world.startAt(2);
        EXPECT_EQ(shown(manager->Vids), expected);
    }
}

TEST_F(ChapterTest, StageNineRunsThePhoneCameraSet) {
    // The stages next to 9 are tried as well, so that a range check in place of equality would
    // fail.
    for (int stage : {8, 9, 10}) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        game::Chaptertwo* chapter = nullptr;
        scene(8, [&](World& w) {
            chapter = &w.createObject("chapter").addComponent<game::Chaptertwo>();
            chapter->maincam = w.createObject("maincam").ref();
            chapter->screengrid = w.createObject("grid").ref();
            chapter->multipleTargetIndicator =
                &w.createObject("m").addComponent<game::MultipleTargetIndicator>();
            chapter->iphonerecognition = &w.createObject("p").addComponent<game::Iphonerecognition>();
        });
        world.startAt(8);
        const bool nine = stage == 9;
        EXPECT_EQ(chapter->screengrid->activeSelf(), nine);
        EXPECT_EQ(chapter->maincam->activeSelf(), !nine);
        // The two recognisers are switched as components, through enabled(), while the camera and
        // the grid are switched as whole objects.
        EXPECT_EQ(chapter->iphonerecognition->enabled(), nine);
        EXPECT_EQ(chapter->multipleTargetIndicator->enabled(), !nine);
    }
}

TEST_F(ChapterTest, LastChapterSetsUpByTheInMemoryStoryStep) {
    for (int story : {9, 10, 11, 12}) {
        SCOPED_TRACE(story);
        prefs->setInt("Progressing", 10);  // the stored stage does not decide
        // The story step is static and this scene has no StoryData object, so the test sets it
        // directly, before the chapter is created and reads it.
        game::StoryData::Story = story;
        game::Endchapter* chapter = nullptr;
        scene(8, [&](World& w) {
            chapter = &w.createObject("chapter").addComponent<game::Endchapter>();
            chapter->Tables = objects(w, "table", 2);
            chapter->triger = w.createObject("triger").ref();
            chapter->ghost = w.createObject("ghost").ref();
            chapter->triggerpoint = w.createObject("point").ref();
        });
        // Cleared each round so that a story number logged in an earlier round cannot satisfy the
        // check below.
        engine::Log::clear();
        world.startAt(8);
        const bool ten = story == 10;
        // The two tables swap: the first shows at every step but 10, the second at 10 alone.
        EXPECT_EQ(shown(chapter->Tables), (std::vector<bool>{!ten, ten}));
        EXPECT_EQ(chapter->ghost->activeSelf(), !ten);
        EXPECT_EQ(chapter->triger->activeSelf(), !ten);
        EXPECT_EQ(chapter->triggerpoint->activeSelf(), ten);
        EXPECT_TRUE(engine::Log::contains(std::to_string(story)));
    }
}

TEST_F(ChapterTest, GhostsStayOnlyUpToStageEight) {
    // The limit lies between 8 and 9. A stage of -1 counts as early, so the ghosts stay.
    for (const auto& [stage, present] :
         {std::pair{-1, true}, std::pair{8, true}, std::pair{9, false}, std::pair{12, false}}) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        game::Ghostdisapear* ghosts = nullptr;
        scene(8, [&](World& w) {
            ghosts = &w.createObject("ghosts").addComponent<game::Ghostdisapear>();
            ghosts->ghost_ = objects(w, "ghost", 2);
        });
        world.startAt(8);
        EXPECT_EQ(shown(ghosts->ghost_), (std::vector<bool>{present, present}));
    }
}

// Two writers compete for the same stored stage: one forces 9, while StoryData writes back the
// value it loaded.
TEST_F(ChapterTest, ForcedStageStaysStoredOnlyWithoutStoryData) {
    for (bool withStoryData : {false, true}) {
        SCOPED_TRACE(withStoryData);
        // Set again each round, because the round without StoryData leaves 9 in the store.
        prefs->setInt("Progressing", 2);
        scene(3, [&](World& w) {
            if (withStoryData) w.createObject("story").addComponent<game::StoryData>();
            w.createObject("force").addComponent<game::Scriptmodifiyer>().Modify = 9;
        });
        world.startAt(3);
        world.step();
        // StoryData is created first here, so it loaded 2 before the forced write and stores 2 again.
        EXPECT_EQ(stored("Progressing"), withStoryData ? 2 : 9);
    }
}

TEST_F(ChapterTest, TeststoryForcesOrEmptiesTheToolCounts) {
    for (bool ismodd : {true, false}) {
        SCOPED_TRACE(ismodd);
        // Static, so the 1 left by the forcing round would otherwise still be there in the round
        // that expects 0.
        game::Toyghost::_toyint = 0;
        scene(4, [&](World& w) {
            auto& t = w.createObject("test").addComponent<game::Teststory>();
            // The value given as hammer is the one expected in Crobar below.
            t.key1 = 1, t.key2 = 2, t.key3 = 3, t.hammer = 4, t.ismodd = ismodd;
        });
        world.startAt(4);
        EXPECT_EQ(game::Inventory::masterkey.get(), 1) << "copied at creation";
        // A value neither round expects: the step must overwrite it, with 4 when forcing and 0
        // when emptying, which shows that the counts are written again after creation.
        game::Inventory::Crobar = 7;
        world.step();
        const std::vector<int> counts = {game::Inventory::masterkey, game::Inventory::masterky_2,
                                         game::Inventory::masterky_3, game::Inventory::Crobar};
        EXPECT_EQ(counts, ismodd ? (std::vector<int>{1, 2, 3, 4}) : (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(game::Toyghost::_toyint.get(), ismodd ? 1 : 0);
    }
}

TEST_F(ChapterTest, EndTriggerWaitsForTheLastDoorThenStartsTheChaseForThePlayer) {
    // Starting armed proves that creating the trigger resets the static flag; a false start value
    // would pass either way.
    game::Endtrigger::Activetrigger = true;  // left over from an earlier scene
    game::Endtrigger* trigger = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* ghost = nullptr;
    scene(7, [&](World& w) {
        auto& o = w.createObject("end");
        o.addComponent<engine::BoxCollider>().isTrigger = true;
        trigger = &o.addComponent<game::Endtrigger>();
        player = &w.createObject("player");
        player->setTag("Player");
        ghost = &w.createObject("ghost");
    });
    world.startAt(7);
    // Set after the start so that nothing done during creation can change the step the test counts
    // from.
    game::StoryData::Story = 7;
    world.step();
    EXPECT_FALSE(game::Endtrigger::Activetrigger.get()) << "disarmed at creation";
    EXPECT_FALSE(trigger->boxCollider->enabled());

    game::Endtrigger::Activetrigger = true;  // the last door was opened
    // The flag is only noticed when the world steps, so the collider is checked after one.
    world.step();
    EXPECT_TRUE(trigger->boxCollider->enabled());
    // The callback is called directly, without physics. The ghost has no Player tag, so the story
    // stays at 7 and no chase starts; the player then moves it to 8.
    trigger->onTriggerEnter(*ghost);
    EXPECT_EQ(game::StoryData::Story.get(), 7);
    EXPECT_FALSE(game::Endtrigger::goChase.get());
    trigger->onTriggerEnter(*player);
    EXPECT_EQ(game::StoryData::Story.get(), 8);
    EXPECT_TRUE(game::Endtrigger::goChase.get());
}

}  // namespace
