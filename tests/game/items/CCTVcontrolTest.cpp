// The CCTV holder and app: the count loaded and saved, the app's views, the stage it raises,
// and the installations counted across visits.

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/PutCCTV.h"
#include "game/state/StoryData.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::CCTVcontrol;
using game::StoryData;

// Fixture around one scene that can be loaded several times within a test. A test first puts its
// values in the store, then calls loadHome, and from then on works through control and marks,
// which point at the objects of the latest build.
class CCTVcontrolTest : public ItemScene {
  protected:
    // The scene of the laptop: its CCTV controller with five views, and four X marks.
    void buildHome(engine::World& w) {
        auto& o = w.createObject("cctv");
        control = &o.addComponent<CCTVcontrol>();
        control->cctvholder = w.createObject("holder").ref();
        control->cctvpanel = w.createObject("panel").ref();
        control->cameras.clear();
        for (int i = 0; i < 5; ++i)
            control->cameras.push_back(w.createObject("view" + std::to_string(i)).ref());
        // The list belongs to the fixture and outlives a scene. Without clearing it, a second
        // build would append four more marks and leave pointers to the earlier scene's objects in
        // front.
        marks.clear();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& mark = w.createObject("mark" + std::to_string(i));
            auto& m = mark.addComponent<game::PutCCTV>();
            m.cctv = w.createObject("model").ref();
            m.UI_button = w.createObject("button").ref();
            m.boxCollider = &mark.addComponent<engine::BoxCollider>();
            marks.push_back(&m);
        }
    }
    // Store values that the scene should start from must be set before this call. The step after
    // the load runs a first frame, so the tests look at a scene that is already started.
    void loadHome() {
        scene(3, [this](engine::World& w) { buildHome(w); });
        world.loadScene(3);
        world.step();
    }
    std::string installedMarks() const {
        std::string s;
        // A mark gives '1' when its model is shown and its collider is off, so it can't be clicked
        // twice. Either half alone gives '0'.
        for (auto* m : marks) s += m->cctv->activeSelf() && !m->boxCollider->enabled() ? '1' : '0';
        return s;
    }

    CCTVcontrol* control = nullptr;
    std::vector<game::PutCCTV*> marks;
};

TEST_F(CCTVcontrolTest, LoadsTheCountLogsItAndStartsClosed) {
    prefs->setInt("CCTV", 2);
    loadHome();
    EXPECT_EQ(CCTVcontrol::completedCCTV.get(), 2);
    EXPECT_TRUE(engine::Log::contains("2CCTV"));
    EXPECT_EQ(shown(control->cameras), "00000");
    EXPECT_FALSE(control->cctvpanel->activeSelf());
    EXPECT_FALSE(control->cctvholder->activeSelf());
}

TEST_F(CCTVcontrolTest, WritesTheCountEveryFrame) {
    loadHome();
    // This changes the counter in memory alone; the step that follows is what carries the 3 into
    // the store.
    CCTVcontrol::completedCCTV = 3;
    world.step();
    EXPECT_EQ(stored("CCTV"), 3);
}

TEST_F(CCTVcontrolTest, TheAppOpensOnTheFourthViewAndSwitchesViews) {
    loadHome();
    control->CCTVapp();
    EXPECT_TRUE(control->cctvholder->activeSelf());
    EXPECT_TRUE(control->cctvpanel->activeSelf());
    EXPECT_EQ(shown(control->cameras), "00010");
    control->Selectcamera(0);
    EXPECT_EQ(shown(control->cameras), "10000");
    // With five views the valid indices are 0 to 4, so 5 and -1 lie just outside at either end.
    // View 0 has to stay selected rather than all views going dark.
    for (int outside : {5, -1}) {
        control->Selectcamera(outside);
        EXPECT_EQ(shown(control->cameras), "10000") << outside;
    }
    control->Selectcamera(4);
    EXPECT_EQ(shown(control->cameras), "00001");
    control->CCTVclose();
    EXPECT_EQ(shown(control->cameras), "00000");
    EXPECT_FALSE(control->cctvpanel->activeSelf());
    EXPECT_FALSE(control->cctvholder->activeSelf());
}

TEST_F(CCTVcontrolTest, OpeningTheAppRaisesTheStoryOnlyAtStoredStageThree) {
    for (int stage : {2, 3, 4}) {
        SCOPED_TRACE(stage);
        prefs->setInt("Progressing", stage);
        loadHome();
        // The running stage is set after the load, next to the stored one, so both hold the same
        // number when the app opens. Stage 2 stays 2, 3 becomes 4, and 4 stays 4.
        StoryData::Story = stage;
        control->CCTVapp();
        EXPECT_EQ(StoryData::Story.get(), stage == 3 ? 4 : stage);
    }
}

TEST_F(CCTVcontrolTest, TheAppSavesTheCountAtOnce) {
    loadHome();
    CCTVcontrol::completedCCTV = 4;
    // No step comes between this call and the check, so the stored 4 must come from CCTVapp itself
    // and not from the write made each frame.
    control->CCTVapp();
    EXPECT_EQ(stored("CCTV"), 4);
}

TEST_F(CCTVcontrolTest, MarksShowTheirCamerasOnlyWhenExactlyFourAreStored) {
    for (int count : {0, 3, 4, 5}) {
        SCOPED_TRACE(count);
        prefs->setInt("CCTV", count);
        CCTVcontrol::completedCCTV = count;  // else the old scene's holder writes its own count back
        loadHome();
        // The match is on exactly four: a stored 5 leaves the marks as empty as a stored 3.
        EXPECT_EQ(installedMarks(), count == 4 ? "1111" : "0000");
    }
}

TEST_F(CCTVcontrolTest, OnlyTheInstallationThatReachesFourRaisesTheStory) {
    // Two installed on an earlier visit: every mark is empty again, the second new one
    // completes the set, and two more take the count past four without a raise.
    prefs->setInt("CCTV", 2);
    loadHome();
    StoryData::Story = 1;
    // Starting from a count of 2 and stage 1, the first mark gives count 3 and no raise, the
    // second gives 4 and stage 2, and the last two give 5 and 6 with the stage still 2.
    const int expectedStory[] = {1, 2, 2, 2};
    const int expectedCount[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i) {
        marks[static_cast<size_t>(i)]->CCTVonXmark();
        EXPECT_EQ(CCTVcontrol::completedCCTV.get(), expectedCount[i]);
        EXPECT_EQ(StoryData::Story.get(), expectedStory[i]);
    }
    EXPECT_EQ(installedMarks(), "1111");
    // The frame writes the count of 6 to the store, which the reload then reads back.
    world.step();
    loadHome();
    EXPECT_EQ(CCTVcontrol::completedCCTV.get(), 6);
    EXPECT_EQ(installedMarks(), "0000") << "a stored 6 is not 4";
}

}  // namespace
}  // namespace itemstest
