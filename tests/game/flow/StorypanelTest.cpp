// The story panel by stage and language, the tap, and the prologue's delayed closing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/flow/Storypanel.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::World;
using game::Storypanel;
using game::Texts;

// Starts a story panel for a stored stage and checks its text, whether it is open, and how taps
// and the prologue's delayed closing move it on. startPanel stores the stage first, because the
// panel picks its text and visibility at creation; other prefs such as language and night must
// also be stored before it. In the prologue OpenStorypanel starts a wait in game time: the clip
// plays after 30 seconds, and at 37 the panel opens with the narration, after which a tap loads
// the next scene.
class StorypanelTest : public gametest::GameWorld {
  protected:
    // The defaults describe an ordinary panel in scene 3; the prologue tests pass true and scene
    // 11.
    void startPanel(int stage, bool prologue = false, int scene = 3) {
        prefs->setInt("Progressing", stage);
        // The parameter scene hides the fixture's method of the same name, hence this->. It is
        // captured by copy along with the other arguments.
        this->scene(scene, [=, this](World& w) {
            w.createObject("story").addComponent<game::StoryData>();
            auto& o = w.createObject("panel");
            panel = &o.addComponent<Storypanel>();
            panel->isproluge = prologue;
            panel->text = &w.createObject("text").addComponent<engine::Label>();
            panel->controltext = &w.createObject("hint").addComponent<engine::Label>();
            // A marker: finding it later means that the panel wrote no text of its own.
            panel->text->text = "as made";
            panel->panelstory = w.createObject("panelstory").ref();  // the panel shown, apart from its logic
            panel->audioSource = &o.addComponent<engine::AudioSource>();
            // An empty clip is enough, since the tests count how often the source played and do
            // not listen for its end.
            panel->clip = std::make_shared<engine::AudioClip>();
        });
        start(scene);
    }
    bool open() const { return panel->panelstory->activeSelf(); }
    Storypanel* panel = nullptr;
};

// What a stage should give at creation; a text of "as made" means that the label was left alone.
struct PanelRow {
    int stage;
    bool open;
    std::string text;
};

// Lets GoogleTest name the stage in its messages instead of printing the bytes of the struct.
void PrintTo(const PanelRow& c, std::ostream* os) {
    *os << testnames::number("Stage", c.stage);
}

class PanelByStage : public StorypanelTest, public ::testing::WithParamInterface<PanelRow> {};

// The night shown is one more than the stored number, so 6 gives "Night 7". The hint is expected
// in every row, even where the panel stays closed.
TEST_P(PanelByStage, OpensWithTheTextOfTheStage) {
    const PanelRow& row = GetParam();
    prefs->setInt("Pernig", 6);
    startPanel(row.stage);
    EXPECT_EQ(open(), row.open);
    EXPECT_EQ(panel->text->text, row.text);
    EXPECT_EQ(panel->controltext->text, "Tap the Screen to Continue");
}

// Stages 0, 1 and 9 have narrations of their own, 2 and 3 keep the panel closed, and the other
// stages from 4 up show the night. Stage -1 leaves the panel open without writing a text.
INSTANTIATE_TEST_SUITE_P(Stages, PanelByStage,
                         ::testing::Values(PanelRow{0, true, std::string(Texts::NarrationA.forms[0])},
                                           PanelRow{1, true, std::string(Texts::NarrationB.forms[0])},
                                           PanelRow{2, false, "as made"}, PanelRow{3, false, "as made"},
                                           PanelRow{4, true, "Night 7"}, PanelRow{5, true, "Night 7"},
                                           PanelRow{8, true, "Night 7"},
                                           PanelRow{9, true, std::string(Texts::NarrationD.forms[0])},
                                           PanelRow{10, true, "Night 7"}, PanelRow{13, true, "Night 7"},
                                           PanelRow{-1, true, "as made"}),
                         [](const auto& i) { return testnames::number("Stage", i.param.stage); });

TEST_F(StorypanelTest, NightLineIsWrittenInTheStoredLanguage) {
    // The stored language is an index from 0 to 4; 5 and -1 lie just outside and leave the label
    // untouched instead of falling back to the first language.
    const std::pair<int, std::string> rows[] = {{0, "Night 7"}, {1, "夜 7"},    {2, "夜晚 7"},  {3, "밤 7"},
                                                {4, "Ночь 7"},  {5, "as made"}, {-1, "as made"}};
    for (const auto& [language, expected] : rows) {
        SCOPED_TRACE(language);
        prefs->setInt("Lang", language);
        prefs->setInt("Pernig", 6);
        startPanel(5);
        EXPECT_EQ(panel->text->text, expected);
    }
}

TEST_F(StorypanelTest, AnExtremeStoredNightStaysAtTheLargestNumber) {
    // The night shown is the stored one plus one, which would overflow here. It stays at the
    // largest int instead, and a frame later the stored number is unchanged too.
    prefs->setInt("Pernig", 2147483647);
    startPanel(5);
    EXPECT_EQ(panel->text->text, "Night 2147483647");
    world.step();
    EXPECT_EQ(stored("Pernig"), 2147483647);
}

TEST_F(StorypanelTest, CreationLogsTheStoryStep) {
    startPanel(5);
    EXPECT_TRUE(engine::Log::contains("5Story"));
}

TEST_F(StorypanelTest, TapClosesThePanelWhereTheStageAllowsIt) {
    struct Row {
        int stage;
        bool prologue;
        bool openAfterTap;
    };
    // Outside the prologue a tap closes stages 0, 1 and 9 but not 2, 3 or -1. In the prologue
    // stage 1 stays open, since its closing is the delayed one, while stage 4 closes there too.
    for (const Row& row : {Row{0, false, false}, Row{1, false, false}, Row{1, true, true},
                           Row{2, false, true}, Row{2, true, true}, Row{3, false, true}, Row{3, true, true},
                           Row{9, false, false}, Row{4, true, false}, Row{-1, false, true}}) {
        SCOPED_TRACE(row.stage);
        startPanel(row.stage, row.prologue);
        // Stages 2 and 3 start with a closed panel, so it is opened by hand; otherwise the tap
        // would have nothing to leave open.
        panel->panelstory->setActive(true);
        panel->Space();
        EXPECT_EQ(open(), row.openAfterTap);
    }
}

TEST_F(StorypanelTest, PrologueClosesWithSoundThenNarrationAndATapToTheVideo) {
    // Story is static and may still hold a value from an earlier test, so it is set before the
    // panel is built.
    game::StoryData::Story = 0;
    startPanel(0, true, 11);
    engine::AudioSystem::of(world);
    world.step();
    EXPECT_EQ(stored("Pernig"), 12);
    panel->Space();
    EXPECT_FALSE(open());

    game::StoryData::Story += 1;  // the last counted object was examined
    panel->OpenStorypanel();
    world.step();
    // At this point the wait has begun but the narration is not up yet, so the tap must not load
    // the video's scene early.
    panel->Space();
    world.step();
    EXPECT_TRUE(loads.empty()) << "a tap before the narration does nothing";

    // Two single frames have passed since OpenStorypanel, so these 1800 bring the wait to 1802
    // frames, or 30.03 s, just past the clip. The 420 below end at 2222 frames, or 37.03 s, just
    // past the narration.
    world.stepFrames(30 * 60);
    EXPECT_EQ(panel->audioSource->playCount(), 1);
    EXPECT_FALSE(open());
    world.stepFrames(7 * 60);
    EXPECT_TRUE(open());
    EXPECT_TRUE(panel->isshowing);
    EXPECT_EQ(panel->text->text, Texts::NarrationC.forms[0]);
    panel->Space();
    world.step();
    EXPECT_EQ(loads, std::vector<int>{2});
}

TEST_F(StorypanelTest, TheClipPlaysThirtySecondsAfterTheCallAndTheNarrationAtThirtySeven) {
    startPanel(1, true, 11);
    engine::AudioSystem::of(world);
    panel->OpenStorypanel();
    // The wait counts from the call and not from the start of the scene, so the times below are
    // measured from here.
    const double called = world.time().time;
    // Takes seconds since the call, not a further amount, and stops at the first frame at or after
    // that time. Checking 0.1 s before and after an event leaves about six frames on either side.
    const auto stepTo = [&](double seconds) {
        while (world.time().time < called + seconds) world.step();
    };
    stepTo(29.9);
    EXPECT_EQ(panel->audioSource->playCount(), 0);
    stepTo(30.1);
    EXPECT_EQ(panel->audioSource->playCount(), 1);
    stepTo(36.9);
    EXPECT_FALSE(panel->isshowing);
    stepTo(37.1);
    EXPECT_TRUE(panel->isshowing);
}

TEST_F(StorypanelTest, TheDelayedStepShowsThePanelAtAnyStageButNarratesOnlyAtOne) {
    // Stage 1 is left out, as it is the one that narrates. Invoking is called directly, which
    // skips the wait of 37 seconds.
    for (int stage : {0, 2, 3, 4, 9}) {
        SCOPED_TRACE(stage);
        startPanel(stage, true, 11);
        // Some of these stages start with an open panel; closing it first shows that Invoking
        // opens it.
        panel->panelstory->setActive(false);
        const std::string before = panel->text->text;
        panel->Invoking();
        EXPECT_TRUE(open());
        EXPECT_FALSE(panel->isshowing);
        EXPECT_EQ(panel->text->text, before);
        EXPECT_EQ(panel->controltext->text, "Tap the Screen to Continue");
    }
}

TEST_F(StorypanelTest, PauseHoldsTheDelayedClosing) {
    startPanel(1, true, 11);
    panel->OpenStorypanel();
    world.time().timeScale = 0.f;
    // 2400 frames would be 40 s, longer than the whole wait, yet at time scale 0 none of it
    // counts. The 38 s after the pause then cover the full 37.
    world.stepFrames(40 * 60);
    EXPECT_FALSE(panel->isshowing);
    world.time().timeScale = 1.f;
    world.stepFrames(38 * 60);
    EXPECT_TRUE(panel->isshowing);
}

// Needs no scene or prefs, so it uses a bare world just to hold a label.
TEST(Texts, WritesNothingOutsideTheFiveLanguages) {
    engine::World world;
    auto& label = world.createObject("l").addComponent<engine::Label>();
    label.text = "kept";
    for (int language : {-1, 5, 100}) {
        Texts::write(&label, Texts::TapToContinue, language);
        EXPECT_EQ(label.text, "kept");
    }
    // The extra argument is put after the prefix of the chosen language; 4 is the last valid
    // index.
    Texts::write(&label, Texts::NightPrefix, 4, "3");
    EXPECT_EQ(label.text, "Ночь 3");
    Texts::write(nullptr, Texts::NightPrefix, 0);  // a missing label is skipped
}

}  // namespace
