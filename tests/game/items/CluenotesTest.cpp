// The clue notes and the laptop's pages: note buttons by the stored paper count, reading a note
// unlocks its case file, and the pages in each language.

#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/items/AdminProfile.h"
#include "game/items/Cluenotes.h"
#include "game/items/Letter.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::AdminProfile;
using game::Texts;

// Fixture with a Cluenotes component wired to five note buttons, a text label, the paper panel and
// its button. Tests change the store or call the component directly, then read the label, the
// visible buttons and the static AdminProfile flags.
class CluenotesTest : public ItemScene {
  protected:
    void SetUp() override {
        ItemScene::SetUp();
        clues = &world.createObject("clues").addComponent<game::Cluenotes>();
        clues->notes = objects("note", 5);
        text = &world.createObject("noteText").addComponent<engine::Label>();
        // The label starts with some text so that StartsWithAnEmptyNote can tell a cleared label
        // from one that was never touched.
        text->text = "left by the scene";
        clues->Noteletter = text;
        // Created hidden, so that the panel test sees Viewpaper make a real change.
        clues->panelpaperfound = object("panel", false);
        clues->buttonpaper = object("papers");
        world.step();
    }

    // Joins the eight flags into one string, so a comparison also shows that no other flag moved.
    // The values are written as numbers: a flag counted up twice would appear as 2, not 1.
    std::string flags() const {
        std::string s;
        for (int f : {AdminProfile::Tolvane.get(), AdminProfile::DrVessaly.get(),
                      AdminProfile::DrOrlenby.get(), AdminProfile::Prenwick.get(), AdminProfile::Ombrin.get(),
                      AdminProfile::Pemble.get(), AdminProfile::corvith.get(), AdminProfile::mgabigti.get()})
            s += std::to_string(f);
        return s;
    }

    game::Cluenotes* clues = nullptr;
    engine::Label* text = nullptr;
};

TEST_F(CluenotesTest, StartsWithAnEmptyNote) {
    EXPECT_EQ(text->text, "");
}

TEST_F(CluenotesTest, NoteButtonsFollowTheStoredPaperCount) {
    struct Row {
        int papers;
        const char* buttons;
        bool panelButton;
    };
    // The order of the rows matters. Going from 3 to 1 proves that buttons are hidden again, and 6
    // and -1 follow the row for 2 because counts outside 0 to 5 must leave its "11000" in place.
    // The final 0 clears everything after that.
    for (const Row& row :
         {Row{0, "00000", false}, Row{3, "11100", true}, Row{1, "10000", true}, Row{5, "11111", true},
          Row{2, "11000", true}, Row{6, "11000", true}, Row{-1, "11000", true}, Row{0, "00000", false}}) {
        SCOPED_TRACE(row.papers);
        prefs->setInt("Paper", row.papers);
        // The buttons are refreshed by a frame, so the new count shows after this step.
        world.step();
        EXPECT_EQ(shown(clues->notes), row.buttons);
        EXPECT_EQ(clues->buttonpaper->activeSelf(), row.panelButton);
    }
}

TEST_F(CluenotesTest, ThePanelOpensAndCloses) {
    clues->Viewpaper();
    EXPECT_TRUE(clues->panelpaperfound->activeSelf());
    clues->QuitView();
    EXPECT_FALSE(clues->panelpaperfound->activeSelf());
}

TEST_F(CluenotesTest, EachNoteUnlocksItsOwnCaseFile) {
    // Flags in the order Tolvane, DrVessaly, DrOrlenby, Prenwick, then the four ghost files.
    const char* after[] = {"10000000", "11000000", "11100000", "11110000", "11110000"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        clues->Whichnotes(i);
        EXPECT_EQ(text->text, Texts::ClueNotes[i].forms[0]);
        EXPECT_EQ(flags(), after[i]);
    }
}

TEST_F(CluenotesTest, ReadingANoteInKoreanShowsKoreanAndRaisesTheFlagOnce) {
    prefs->setInt("Lang", 3);
    clues->Whichnotes(2);
    EXPECT_EQ(text->text, Texts::ClueNotes[2].forms[3]);
    EXPECT_EQ(AdminProfile::DrOrlenby.get(), 1);
    // Reading the same note again must leave the flag at 1, since the case file is unlocked and
    // not counted.
    clues->Whichnotes(2);
    EXPECT_EQ(AdminProfile::DrOrlenby.get(), 1);
    EXPECT_EQ(flags(), "00100000");
}

TEST_F(CluenotesTest, AnUnknownLanguageStillRaisesTheFlagButLeavesTheText) {
    // The texts have five forms, 0 to 4, so 7 matches none. The label keeps the empty text from
    // the start, while the flag is raised regardless of the language.
    prefs->setInt("Lang", 7);
    clues->Whichnotes(1);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(AdminProfile::DrVessaly.get(), 1);
}

TEST_F(CluenotesTest, ANoteNumberOutsideTheNotesDoesNothing) {
    // A valid note is read first, so the label and the flags hold something that the calls with 5
    // and -1 could wrongly change.
    clues->Whichnotes(0);
    for (int i : {5, -1}) {
        clues->Whichnotes(i);
        EXPECT_EQ(text->text, Texts::ClueNotes[0].forms[0]);
    }
    EXPECT_EQ(flags(), "10000000");
}

// Fixture for the laptop's document pages: one Letter that writes a title label and a body label.
// The tests take no world step, since the page calls fill the labels directly.
class LetterTest : public ItemScene {
  protected:
    void SetUp() override {
        ItemScene::SetUp();
        letter = &world.createObject("document").addComponent<game::Letter>();
        title = &world.createObject("title").addComponent<engine::Label>();
        body = &world.createObject("body").addComponent<engine::Label>();
        letter->names = title;
        letter->note = body;
    }
    game::Letter* letter = nullptr;
    engine::Label* title = nullptr;
    engine::Label* body = nullptr;
};

TEST_F(LetterTest, EveryPageInEveryLanguage) {
    struct Kind {
        int operation;  // 0 Filecode, 1 Diary, 2 FileGhost
        const game::LocalizedText* titles;
        const game::LocalizedText* bodies;
    };
    const Kind kinds[] = {{0, Texts::ProfileTitles, Texts::ProfileBodies},
                          {1, Texts::DiaryTitles, Texts::DiaryBodies},
                          {2, Texts::GhostFileTitles, Texts::GhostFileBodies}};
    for (int language = 0; language < 5; ++language) {
        // The language is stored before the page calls and no frame runs in between, so Letter has
        // to look it up at the time of the call.
        prefs->setInt("Lang", language);
        for (const Kind& kind : kinds) {
            for (int page = 0; page < 4; ++page) {
                SCOPED_TRACE(testing::Message() << "language " << language << ", page " << page);
                if (kind.operation == 0) letter->Filecode(page);
                if (kind.operation == 1) letter->Diary(page);
                if (kind.operation == 2) letter->FileGhost(page);
                EXPECT_EQ(title->text, kind.titles[page].forms[static_cast<size_t>(language)]);
                EXPECT_EQ(body->text, kind.bodies[page].forms[static_cast<size_t>(language)]);
                // The comparison above would also pass if the table itself held an empty body, so
                // that case is ruled out separately.
                EXPECT_FALSE(body->text.empty());
            }
        }
    }
}

TEST_F(LetterTest, TheFirstGhostFileHasATitleInEnglishAndJapaneseOnly) {
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        // Resetting the title means that an empty one afterwards was written by FileGhost and not
        // left by the previous language.
        title->text = "before";
        prefs->setInt("Lang", language);
        letter->FileGhost(0);
        // Languages 0 and 1 have a title; for 2 to 4 the label is expected to be emptied, though
        // the body is still filled.
        EXPECT_EQ(title->text.empty(), language >= 2);
        EXPECT_FALSE(body->text.empty());
    }
}

// The titles are spelled out here because EveryPageInEveryLanguage compares with Texts itself and
// would follow a changed table without failing.
TEST_F(LetterTest, DiaryTitlesAreTheGivenOnes) {
    letter->Diary(0);
    EXPECT_EQ(title->text, "Sleepless nights");
    letter->Diary(2);
    EXPECT_EQ(title->text, "Ghost encounter");
    letter->Diary(3);
    EXPECT_EQ(title->text, "About second floor");
}

TEST_F(LetterTest, AnUnknownLanguageOrPageChangesNeitherLabel) {
    // Puts page 1 in both labels as the content that must survive the rejected calls below.
    letter->Filecode(1);
    prefs->setInt("Lang", 5);
    letter->Filecode(0);
    letter->Diary(2);
    // Back to a known language, so that the page numbers 4 and -1 are the sole reason for the next
    // two calls to be ignored.
    prefs->setInt("Lang", 0);
    letter->FileGhost(4);
    letter->Diary(-1);
    EXPECT_EQ(title->text, Texts::ProfileTitles[1].forms[0]);
    EXPECT_EQ(body->text, Texts::ProfileBodies[1].forms[0]);
}

}  // namespace
}  // namespace itemstest
