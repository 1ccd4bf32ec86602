// A new game erases the whole store, settings included, even when the menu scene's holders
// run in the frame of the erase.

#include <functional>

#include "game/flow/Mainmenu.h"
#include "game/flow/SceneOperator.h"
#include "game/flow/Storypanel.h"
#include "game/items/Inventory.h"
#include "game/settings/Datamanager.h"
#include "game/settings/Datasettings.h"
#include "game/state/StoryData.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;

// Runs an action in its per-frame step once: a button pressed during the frame.
class Press : public engine::Component {
  public:
    // Empty means no press is pending. The test fills it between frames, and the next update uses
    // it up.
    std::function<void()> action;
    void update() override {
        // The exchange empties action before the call, so the press runs once, however many frames
        // follow.
        if (action) std::exchange(action, nullptr)();
    }
};

// The seeds cover integer and float settings, story and item keys and one object's record. All
// differ from 0, so a survivor can be told from a default.
class NewGameTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        prefs->setInt("Progressing", 12);
        prefs->setInt("Lang", 3);
        prefs->setInt("Disk", 10);
        prefs->setInt("Crwbar", 1);
        prefs->setInt("door_basement", 1);  // a per-object record
        prefs->setFloat("Sense", 2.5f);
        prefs->setFloat("Gamma", 0.7f);
    }

    // Both the menu scene and the scene after it use this set, so the same static fields are first
    // filled with old values and then loaded again.
    void addHolders(World& w) {
        auto& o = w.createObject("holders");
        o.addComponent<game::StoryData>();
        o.addComponent<game::Datasettings>();
        o.addComponent<game::Datamanager>();
        o.addComponent<game::Inventory>();
        o.addComponent<game::Storypanel>();
        o.addComponent<game::SceneOperator>();
    }
};

// The parameter says whether the pressing object is created before the holders (true) or after
// them (false).
class NewGameOrder : public NewGameTest, public ::testing::WithParamInterface<bool> {};

// Holders write their fields every frame, so one that runs after the erase could put the old
// values straight back. Both creation orders are tried, since the erase must hold on either side
// of the holders' updates. Scene 1 gets no holders here, so nothing may write defaults either.
TEST_P(NewGameOrder, StoreIsEmptyAfterTheFrameOfTheErase) {
    const bool pressBeforeHolders = GetParam();
    Press* press = nullptr;
    game::Mainmenu* menu = nullptr;
    scene(10, [&](World& w) {
        menu = &w.createObject("menu").addComponent<game::Mainmenu>();
        if (pressBeforeHolders) press = &w.createObject("button").addComponent<Press>();
        addHolders(w);
        if (!pressBeforeHolders) press = &w.createObject("button").addComponent<Press>();
    });
    start(10);
    world.step();
    // Confirms that the old values are in memory; without them nothing could be written back and
    // the test would prove little.
    ASSERT_EQ(game::Datasettings::Language.get(), 3);

    press->action = [&] { menu->Sure(); };
    world.step();
    EXPECT_EQ(loads, std::vector<int>{1});
    // Looks at the entries themselves, so even a key rewritten as 0 counts as a survivor.
    EXPECT_TRUE(prefs->entries().empty()) << prefs->entries().size() << " keys survived the erase";
    world.stepFrames(3);
    EXPECT_TRUE(prefs->entries().empty());
}

// Here the erase comes between frames, and the next scene does have holders, so the store fills
// again, with defaults.
TEST_F(NewGameTest, NextHoldersStartFromDefaultsAndLanguageIsEnglish) {
    game::Mainmenu* menu = nullptr;
    scene(10, [&](World& w) {
        menu = &w.createObject("menu").addComponent<game::Mainmenu>();
        addHolders(w);
    });
    scene(1, [&](World& w) { addHolders(w); });
    start(10);
    world.step();
    menu->Sure();
    world.step();
    ASSERT_EQ(world.sceneIndex(), 1);
    // The previous step brought in scene 1; this one lets its holders run and store what they
    // loaded.
    world.step();
    EXPECT_EQ(game::StoryData::Story.get(), 0);
    EXPECT_EQ(game::Datasettings::Language.get(), 0);
    EXPECT_EQ(game::Datamanager::collecteddisk.get(), 0);
    EXPECT_EQ(game::Inventory::Crobar.get(), 0);
    EXPECT_FALSE(prefs->hasKey("Sense"));
    EXPECT_FALSE(prefs->hasKey("Gamma"));
    EXPECT_FALSE(prefs->hasKey("door_basement"));
    EXPECT_EQ(stored("Lang"), 0);
    // With Pernig erased the panel counts 0 + 1. The menu scene's panel had already counted one
    // night, so a surviving key would give 2.
    EXPECT_EQ(game::Storypanel::pernights.get(), 1) << "the night count restarts too";
}

INSTANTIATE_TEST_SUITE_P(PressOrder, NewGameOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "PressBeforeHolders" : "PressAfterHolders";
                         });

}  // namespace
