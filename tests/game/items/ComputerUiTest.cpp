// The laptop's screen: opening and closing, the second in which it stays "connected", the
// case files and diary entries by the store, the folders and the CCTV app.

#include "engine/anim/Animator.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/ComputerUi.h"
#include "game/items/DisplayInventory.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "game/state/StoryData.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::ComputerUi;
using game::DisplayInventory;

// Fixture for the laptop screen together with the real components it drives: the hand's inventory,
// the settings, the CCTV controller and the player's controller. Tests call the ComputerUi methods
// as the buttons would and check the effect on these neighbours, stepping the world where the
// result depends on time or on the store.
class ComputerUiTest : public ItemScene {
  protected:
    void SetUp() override {
        ItemScene::SetUp();
        computer = &world.createObject("laptop").addComponent<ComputerUi>();
        computer->mainpanel = object("mainpanel");
        computer->Folder = objects("folder", 3);
        computer->folderholder = object("folderholder");
        computer->Notes = object("document");
        computer->textnotes = objects("casefile", 8);
        computer->diary = objects("diary", 5);
        computer->body = objects("body", 2);
        invent = &world.createObject("invent").addComponent<engine::Image>();
        computer->invent = invent;
        unplug = &world.createObject("cable").addComponent<engine::Animator>();
        // ClosingUnplugsWithNoToolInTheHandElseLogsHandle looks for this state by its exact name,
        // so the two strings must stay the same.
        unplug->addState("Unplug animation", 1.f);
        computer->unplug = unplug;
        inventory = &world.createObject("hand").addComponent<DisplayInventory>();
        computer->inventory = inventory;
        settings = &world.createObject("settings").addComponent<game::Ingamesettingcontrol>();
        computer->datasettings = settings;
        auto& cctvObject = world.createObject("cctv");
        // A full CCTV controller with its own holder, panel and five views, so the tests can
        // follow OpenappCCTV through to the view that it opens.
        cctv = &cctvObject.addComponent<game::CCTVcontrol>();
        cctv->cctvholder = object("cctvholder");
        cctv->cctvpanel = object("cctvpanel");
        cctv->cameras = objects("view", 5);
        computer->cTVcontrol = cctv;
        controller = &world.createObject("player").addComponent<engine::FirstPersonController>();
        computer->firstPerson_cons = controller;
        // Runs the first frame; StartsClosed checks the screen as it stands right after it.
        world.step();
    }

    // Counts the log lines that equal the given text exactly. The number matters, not just the
    // presence, because a second Close is expected to log a second time.
    int logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine::Log::lines()) n += l == line;
        return n;
    }

    ComputerUi* computer = nullptr;
    engine::Image* invent = nullptr;
    engine::Animator* unplug = nullptr;
    DisplayInventory* inventory = nullptr;
    game::Ingamesettingcontrol* settings = nullptr;
    game::CCTVcontrol* cctv = nullptr;
    engine::FirstPersonController* controller = nullptr;
};

TEST_F(ComputerUiTest, StartsClosed) {
    EXPECT_FALSE(computer->mainpanel->activeSelf());
    EXPECT_FALSE(computer->folderholder->activeSelf());
    EXPECT_FALSE(computer->Notes->activeSelf());
    EXPECT_EQ(shown(computer->Folder), "000");
    EXPECT_EQ(shown(computer->textnotes), "00000000");
}

TEST_F(ComputerUiTest, OpeningSwitchesTheInventoryAndSettingsOff) {
    computer->Monitor();
    EXPECT_TRUE(computer->mainpanel->activeSelf());
    EXPECT_TRUE(computer->notconnected);
    EXPECT_TRUE(computer->isincctv);
    EXPECT_FALSE(inventory->enabled());
    EXPECT_FALSE(settings->enabled());
    EXPECT_TRUE(controller->PauseRotate) << "the view turns at the frozen-view speed";
}

TEST_F(ComputerUiTest, ClosingHidesEverythingAndReconnectsASecondLater) {
    computer->Monitor();
    // A folder, the document and the CCTV app are opened first, so that Close has something to
    // hide in each part of the screen.
    computer->Whichfolder(1);
    computer->OpenNote();
    computer->OpenappCCTV();
    computer->Close();
    EXPECT_FALSE(computer->mainpanel->activeSelf());
    EXPECT_FALSE(computer->folderholder->activeSelf());
    EXPECT_FALSE(computer->Notes->activeSelf());
    EXPECT_EQ(shown(computer->Folder), "000");
    EXPECT_FALSE(cctv->cctvholder->activeSelf());
    EXPECT_EQ(shown(cctv->cameras), "00000");
    // Opening the CCTV app had switched both body objects off, so Close must bring them back for
    // the next time the laptop is opened.
    EXPECT_EQ(shown(computer->body), "11");
    EXPECT_TRUE(inventory->enabled());
    EXPECT_TRUE(settings->enabled());
    EXPECT_FALSE(computer->isincctv);
    EXPECT_FALSE(controller->PauseRotate);
    EXPECT_TRUE(computer->notconnected) << "still for one second";
    // The two steps bracket the delay of one second: at 0.9 seconds the flag is still up, at 1.1
    // it has dropped.
    stepSeconds(0.9f);
    EXPECT_TRUE(computer->notconnected);
    stepSeconds(0.2f);
    EXPECT_FALSE(computer->notconnected);
}

TEST_F(ComputerUiTest, ClosingUnplugsWithNoToolInTheHandElseLogsHandle) {
    // Hideit is static and is therefore set explicitly for both halves: true plays the cable
    // animation, false writes "Handle" to the log instead.
    DisplayInventory::Hideit = true;
    computer->Monitor();
    computer->Close();
    EXPECT_EQ(unplug->currentState(), "Unplug animation");
    EXPECT_EQ(logged("Handle"), 0);

    // Lets the reconnect scheduled by the first Close run out before the laptop is opened again,
    // so it can't drop notconnected during the second half.
    stepSeconds(1.1f);
    unplug->play("");
    DisplayInventory::Hideit = false;
    computer->Monitor();
    computer->Close();
    EXPECT_EQ(logged("Handle"), 1);
}

TEST_F(ComputerUiTest, CloseDoesNothingOnceDisconnected) {
    // The panel is shown by hand, without Monitor, so notconnected was not raised. Close must then
    // return before any of its steps: the view stays frozen, nothing is logged or played, no
    // reconnect is scheduled and the panel stays visible.
    computer->mainpanel->setActive(true);
    controller->PauseRotate = true;  // frozen by something else, the pause for one
    computer->Close();
    EXPECT_TRUE(controller->PauseRotate);
    EXPECT_EQ(logged("Handle"), 0);
    EXPECT_EQ(unplug->currentState(), "");
    EXPECT_FALSE(computer->isInvoking("falseit"));
    EXPECT_TRUE(computer->mainpanel->activeSelf());
}

TEST_F(ComputerUiTest, ASecondCloseWithinTheSecondRunsTheClosingStepsAgain) {
    DisplayInventory::Hideit = false;
    computer->Monitor();
    computer->Close();
    // Counted from the first Close, the second comes at 0.5 seconds. The check at 1.1 finds the
    // first reconnect done and the second, due at 1.5, still waiting; by 1.6 that one has run too.
    stepSeconds(0.5f);
    computer->Close();
    EXPECT_EQ(logged("Handle"), 2);
    stepSeconds(0.6f);
    EXPECT_FALSE(computer->notconnected) << "the first reconnect comes a second after the first close";
    EXPECT_TRUE(computer->isInvoking("falseit")) << "the second close scheduled its own";
    stepSeconds(0.5f);
    EXPECT_FALSE(computer->isInvoking("falseit"));
}

TEST_F(ComputerUiTest, CaseFilesShowOnceTheirKeysHoldOne) {
    // Entries 0 to 7: "Tolvane", "Orlenby", "Vessaly", "Prenwick", "Ombrin", "Pemble", "Corvith", "mgabigti".
    const char* keys[] = {"Tolvane", "Orlenby", "Vessaly", "Prenwick",
                          "Ombrin",  "Pemble",  "Corvith", "mgabigti"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(keys[i]);
        prefs->setInt(keys[i], 1);
        world.step();
        std::string expected(8, '0');
        // Keys set in earlier rounds stay at 1, so the entries add up: after the third key, i = 2,
        // the expected string is "11100000".
        for (int j = 0; j <= i; ++j) expected[static_cast<size_t>(j)] = '1';
        EXPECT_EQ(shown(computer->textnotes), expected);
    }
}

TEST_F(ComputerUiTest, ACaseFileKeyOtherThanOneShowsNothingAndShownEntriesStay) {
    // The stored value must be exactly 1, so 2 doesn't count as unlocked.
    prefs->setInt("Vessaly", 2);
    world.step();
    EXPECT_EQ(shown(computer->textnotes), "00000000");
    prefs->setInt("Vessaly", 1);
    world.step();
    prefs->setInt("Vessaly", 0);
    world.step();
    EXPECT_EQ(shown(computer->textnotes), "00100000") << "entries are never hidden by the store";
}

TEST_F(ComputerUiTest, DiaryEntriesFollowTheStoredNotes) {
    struct Row {
        int notes;
        const char* shown;
    };
    // Values 0 and 1 both show just the first entry, 2 adds the second, 3 adds the third and
    // fourth together, and 4 adds the fifth. Going back to 2 shows that diary entries are hidden
    // again, unlike case files, and leaves "11000" as the starting point for the loop below.
    for (const Row& row : {Row{0, "10000"}, Row{1, "10000"}, Row{2, "11000"}, Row{3, "11110"},
                           Row{4, "11111"}, Row{2, "11000"}}) {
        SCOPED_TRACE(row.notes);
        prefs->setInt("Notes", row.notes);
        world.step();
        EXPECT_EQ(shown(computer->diary), row.shown);
    }
    for (int other : {5, -1}) {
        prefs->setInt("Notes", other);
        world.step();
        EXPECT_EQ(shown(computer->diary), "11000") << "left as they were at " << other;
    }
}

TEST_F(ComputerUiTest, FoldersShowOneViewAtATime) {
    computer->Whichfolder(2);
    EXPECT_TRUE(computer->folderholder->activeSelf());
    EXPECT_EQ(shown(computer->Folder), "001");
    computer->Whichfolder(0);
    EXPECT_EQ(shown(computer->Folder), "100");
    computer->CloseFolder();
    EXPECT_FALSE(computer->folderholder->activeSelf());
    // There are three folders, so 5 matches no view. The holder still opens, and folder 0 is still
    // the selected view because CloseFolder hid the holder without resetting the views.
    computer->Whichfolder(5);
    EXPECT_TRUE(computer->folderholder->activeSelf());
    EXPECT_EQ(shown(computer->Folder), "100") << "an unknown folder leaves the views";
}

TEST_F(ComputerUiTest, TheDocumentWindowOpensAndCloses) {
    computer->OpenNote();
    EXPECT_TRUE(computer->Notes->activeSelf());
    computer->Closenote();
    EXPECT_FALSE(computer->Notes->activeSelf());
}

TEST_F(ComputerUiTest, TheCctvAppReplacesTheScreenAndRaisesTheStageAtThree) {
    // The stored and the running stage are both set to 3, the one stage at which opening the CCTV
    // app raises the story.
    prefs->setInt("Progressing", 3);
    game::StoryData::Story = 3;
    computer->Monitor();
    // Hides the laptop's own screen and hands over to the CCTV controller, which opens on its
    // fourth view and moves the story from 3 to 4.
    computer->OpenappCCTV();
    EXPECT_FALSE(invent->enabled());
    EXPECT_FALSE(computer->mainpanel->activeSelf());
    EXPECT_EQ(shown(computer->body), "00");
    EXPECT_EQ(shown(cctv->cameras), "00010");
    EXPECT_EQ(game::StoryData::Story.get(), 4);
    // Undoes the switch: the inventory image, main panel and body objects return, and the CCTV
    // views and panel go off, with the laptop itself still open.
    computer->CloseappCCTV();
    EXPECT_TRUE(invent->enabled());
    EXPECT_TRUE(computer->mainpanel->activeSelf());
    EXPECT_EQ(shown(computer->body), "11");
    EXPECT_EQ(shown(cctv->cameras), "00000");
    EXPECT_FALSE(cctv->cctvpanel->activeSelf());
}

}  // namespace
}  // namespace itemstest
