// The item screens' words: every label in the stored language, the hand button by Hideit.

#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/items/DisplayInventory.h"
#include "game/items/ItemWords.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::Texts;

class ItemWordsTest : public ItemScene {
  protected:
    // The lists are given the sizes that the tests index into, and they are filled before the
    // first step. The labels belong to the world; the component only points to them.
    void SetUp() override {
        ItemScene::SetUp();
        words = &world.createObject("words").addComponent<game::ItemWords>();
        words->inventory = label();
        words->hand = label();
        words->noteButtons = {label(), label()};
        words->tools = {label(), label(), label(), label()};
        words->folders = {label(), label(), label()};
        words->caseFiles = {label()};
    }
    engine::Label* label() { return &world.createObject("label").addComponent<engine::Label>(); }

    game::ItemWords* words = nullptr;
};

TEST_F(ItemWordsTest, LabelsFollowTheStoredLanguage) {
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        const auto l = static_cast<size_t>(language);
        // The language is changed while the component is alive, so one step must be enough to
        // rewrite the labels.
        prefs->setInt("Lang", language);
        world.step();
        EXPECT_EQ(words->inventory->text, Texts::ItemsInventory.forms[l]);
        // The note buttons carry the word and a number that starts at 1, so index 1 ends in "2".
        EXPECT_EQ(words->noteButtons[1]->text, std::string(Texts::ItemsNote.forms[l]) + "2");
        EXPECT_EQ(words->tools[1]->text, Texts::ToolNames[1].forms[l]);
        EXPECT_EQ(words->folders[2]->text, Texts::ItemsFolders[2].forms[l]);
        EXPECT_EQ(words->caseFiles[0]->text, Texts::CaseFileEntries[0].forms[l]);
    }
    // There are forms for 0 to 4 only. With 9 stored, the labels keep the forms of language 4 from
    // the last round of the loop.
    prefs->setInt("Lang", 9);
    world.step();
    EXPECT_EQ(words->inventory->text, Texts::ItemsInventory.forms[4])
        << "an unknown language changes nothing";
}

// The label names the action, not the state: while the tool is hidden it offers to take it out. No
// language is stored here, so the English words are the default.
TEST_F(ItemWordsTest, TheHandButtonSaysWhatATapWillDo) {
    game::DisplayInventory::Hideit = true;
    world.step();
    EXPECT_EQ(words->hand->text, "Take out");
    game::DisplayInventory::Hideit = false;
    world.step();
    EXPECT_EQ(words->hand->text, "Put away");
}

}  // namespace
}  // namespace itemstest
