// The main menu's routing by stored stage, its panels and gallery, and the first scene's exit.

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/flow/Extrasmanager.h"
#include "game/flow/Mainmenu.h"
#include "game/flow/SceneIntro.h"
#include "game/settings/Datamanager.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;

// Builds a menu scene from bare objects, calls the menu's button methods directly and reads back
// which objects are active, what the labels say and which scene was asked for. The stage and the
// disk count come from prefs, so a test stores them before startMenu, which builds scene 10 and
// points menu at the new component. Panel changes are read right after the call, while scene loads
// and taps are given a frame by world.step first. Two later tests build their own small scenes and
// feed the static values of StoryData and Datamanager instead of prefs.
class MainmenuTest : public gametest::GameWorld {
  protected:
    // May be called several times in one test: each call builds the scene again and moves menu to
    // the new component, so a pointer kept from an earlier call must not be used.
    void startMenu() {
        scene(10, [this](World& w) {
            menu = &w.createObject("menu").addComponent<game::Mainmenu>();
            // The order fixes the indices the tests rely on: extras[0] is the notice shown while
            // the extras are locked, extras[1] the unlocked panel.
            for (const char* name : {"notice", "unlocked"})
                menu->extras.push_back(w.createObject(name).ref());
            for (int i = 0; i < 7; ++i)
                menu->photosd.push_back(w.createObject("page" + std::to_string(i)).ref());
            menu->intropanel = w.createObject("intro").ref();
            menu->credits = w.createObject("credits").ref();
            menu->photoholdings = w.createObject("gallery").ref();
            menu->areyou = w.createObject("areyou").ref();
            menu->Arts = &w.createObject("arts").addComponent<engine::Button>();
            menu->arttext = &w.createObject("arttext").addComponent<engine::Label>();
            auto& animator = w.createObject("anim").addComponent<engine::Animator>();
            // The name has to match the state the menu plays on a press; the press test reads it
            // back through currentState.
            animator.addState("TransitionMenu", 1.f);
            menu->animator = &animator;
        });
        start(10);
    }
    bool shown(const engine::ObjectRef& o) const { return o->activeSelf(); }
    // Returns the index of the single active page, or -1 when none is active. Once a second active
    // page has turned the result into -2, further ones keep it there, because page is no longer
    // -1.
    int shownPage() const {
        int page = -1;
        for (size_t i = 0; i < menu->photosd.size(); ++i)
            if (shown(menu->photosd[i])) page = page == -1 ? static_cast<int>(i) : -2;
        return page;  // -2 when more than one page shows
    }
    game::Mainmenu* menu = nullptr;
};

class ContinueByStage : public MainmenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ContinueByStage, LoadsExactlyTheSceneOfTheStoredStage) {
    const auto [stage, scene] = GetParam();
    prefs->setInt("Progressing", stage);
    startMenu();
    menu->Continue();
    // Continue only requests the load; the frame gives it time to happen before loads is read.
    world.step();
    if (scene < 0)
        EXPECT_TRUE(loads.empty());
    else
        EXPECT_EQ(loads, std::vector<int>{scene});
}

// Each pair is stored stage and expected scene, with -1 for no load at all. Stage 0 goes to 11, 9
// and 10 go to 8, 11 goes to 12, and 13 and 14 load nothing; the other rows, negative stages
// included, go to 3. Test names may hold only letters, digits and underscores, so a helper builds
// them from the number.
INSTANTIATE_TEST_SUITE_P(Stages, ContinueByStage,
                         ::testing::Values(std::pair{-2, 3}, std::pair{-1, 3}, std::pair{0, 11},
                                           std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 3}, std::pair{4, 3},
                                           std::pair{5, 3}, std::pair{6, 3}, std::pair{7, 3}, std::pair{8, 3},
                                           std::pair{9, 8}, std::pair{10, 8}, std::pair{11, 12},
                                           std::pair{12, 3}, std::pair{13, -1}, std::pair{14, -1}),
                         [](const auto& i) { return testnames::number("Stage", i.param.first); });

// Nothing is stored in prefs here, so the expectations describe the defaults: zero disks, the
// first page of the gallery and locked extras.
TEST_F(MainmenuTest, FreshInstallationShowsIntroLocksGalleryAndNotice) {
    startMenu();
    world.step();
    EXPECT_TRUE(shown(menu->intropanel));
    EXPECT_FALSE(shown(menu->areyou));
    EXPECT_FALSE(shown(menu->photoholdings));
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(menu->arttext->text, "ARTS 0/10 (Collect all disk)");
    EXPECT_FALSE(menu->Arts->interactable);
    menu->Extras();
    EXPECT_TRUE(shown(menu->extras[0]));
    EXPECT_FALSE(shown(menu->extras[1]));
}

TEST_F(MainmenuTest, ExtrasUnlockAboveStageElevenAndGalleryAtTenDisks) {
    struct Row {
        int stage, disks;
        bool unlockedExtras, arts;
    };
    // The rows sit on both sides of the limits: stage 11 is still locked and 12 is open, 9 disks
    // are too few and 10 are enough. The third row also shows that the label does not cap the
    // count: 11 disks read "ARTS 11/10".
    for (const Row& row : {Row{11, 9, false, false}, Row{12, 10, true, true}, Row{13, 11, true, true}}) {
        SCOPED_TRACE(row.stage);
        prefs->setInt("Progressing", row.stage);
        prefs->setInt("Disk", row.disks);
        startMenu();
        world.step();
        menu->Extras();
        EXPECT_EQ(shown(menu->extras[1]), row.unlockedExtras);
        EXPECT_EQ(shown(menu->extras[0]), !row.unlockedExtras);
        EXPECT_EQ(menu->Arts->interactable, row.arts);
        EXPECT_EQ(menu->arttext->text, "ARTS " + std::to_string(row.disks) + "/10 (Collect all disk)");
        menu->Okextras();
        EXPECT_FALSE(shown(menu->extras[0]) || shown(menu->extras[1]));
    }
}

TEST_F(MainmenuTest, GalleryTurnsThroughSevenPagesAndWraps) {
    startMenu();
    std::vector<int> pages;
    for (int i = 0; i < 9; ++i) {
        menu->Photoclick();
        pages.push_back(shownPage());
    }
    // The gallery starts on page 0, so the first click shows page 1, the sixth page 6, the seventh
    // wraps to 0 and the ninth ends on page 2. The checks below expect that page 2 to stay.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2}));
    menu->nextpage = 8;  // only an editor value gets here: no page changes
    menu->Photoclick();
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(menu->nextpage, 9);
    // Adding one to the largest int would be signed overflow, which is undefined in C++, so the
    // counter has to stay where it is.
    menu->nextpage = 2147483647;  // counting on stops at the largest page number
    menu->Photoclick();
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(menu->nextpage, 2147483647);
}

TEST_F(MainmenuTest, PanelsFollowTheirButtons) {
    startMenu();
    menu->QuitCreditsandOpen(1);
    EXPECT_TRUE(shown(menu->credits));
    // With the panel already open, 2 leaves it open; 0 is the value that closes it.
    menu->QuitCreditsandOpen(2);
    EXPECT_TRUE(shown(menu->credits));
    menu->QuitCreditsandOpen(0);
    EXPECT_FALSE(shown(menu->credits));
    menu->Newgame();
    EXPECT_TRUE(shown(menu->areyou));
    menu->No();
    EXPECT_FALSE(shown(menu->areyou));
    menu->ArtsOpen();
    EXPECT_TRUE(shown(menu->photoholdings));
    menu->ArtsClose();
    EXPECT_FALSE(shown(menu->photoholdings));
}

TEST_F(MainmenuTest, ExitAsksTheApplicationToQuit) {
    startMenu();
    world.step();
    // Checked after a frame has run, so that the request seen below can only come from Exit.
    EXPECT_FALSE(world.quitRequested());
    menu->Exit();
    EXPECT_TRUE(world.quitRequested());
    world.step();
    EXPECT_TRUE(loads.empty()) << "quitting loads no scene";
}

TEST_F(MainmenuTest, EveryPressHidesTheIntroAndPlaysTheTransition) {
    startMenu();
    world.step();
    // The tap is queued before the step because the menu reacts to it while the frame runs. The
    // intro is shown on a fresh installation, so its hiding is the work of the tap.
    engine::Input::of(world).tap({100.f, 100.f});
    world.step();
    EXPECT_FALSE(shown(menu->intropanel));
    EXPECT_EQ(menu->animator->currentState(), "TransitionMenu");
}

TEST_F(MainmenuTest, CreationRestoresTimeAfterAPause) {
    // Set before the menu exists, and no frame is stepped here afterwards, so the scale must be
    // back at 1 by the time startMenu returns.
    world.time().timeScale = 0.f;
    startMenu();
    EXPECT_EQ(world.time().timeScale, 1.f);
}

TEST_F(MainmenuTest, IntroLeavesForMenuOnceTheStoryHasBegun) {
    // Story 0 leads to scene 1, while both 12 and -1 lead to 10: what counts is being different
    // from zero, not being positive.
    for (const auto& [story, scene] : {std::pair{0, 1}, std::pair{12, 10}, std::pair{-1, 10}}) {
        SCOPED_TRACE(story);
        game::SceneIntro* intro = nullptr;
        // The loop variable scene hides the fixture's method of the same name, hence this->.
        this->scene(0, [&](World& w) { intro = &w.createObject("intro").addComponent<game::SceneIntro>(); });
        world.startAt(0);
        game::StoryData::Story = story;
        intro->Nextscene();
        // No frame is stepped, so the request is still pending and is read from the world instead
        // of loads.
        EXPECT_EQ(world.pendingScene(), scene);
    }
}

TEST_F(MainmenuTest, ExtrasButtonAvailableUpToFiftyDisks) {
    // The upper limit is inclusive: 50 disks keep the button usable, 51 turn it off.
    for (const auto& [disks, available] : {std::pair{10, true}, std::pair{50, true}, std::pair{51, false}}) {
        game::Datamanager::collecteddisk = disks;
        engine::Button* button = nullptr;
        // The builder captures this pass's locals by reference, so it has to run before the pass
        // ends; startAt below sees to that.
        scene(10, [&](World& w) {
            auto& e = w.createObject("extras").addComponent<game::Extrasmanager>();
            button = &w.createObject("button").addComponent<engine::Button>();
            e.isAvailablebutton = button;
        });
        world.startAt(10);
        EXPECT_EQ(button->interactable, available) << disks;
    }
}

}  // namespace
