// Inspectable objects: the "Talkobj" prompts and touches, the remarks, and the tally of counted
// inspections that ends the prologue.

#include <ostream>
#include <string>

#include "game/flow/Storypanel.h"
#include "game/interaction/Percount.h"
#include "game/interaction/Percountmanager.h"
#include "game/interaction/TalkativeInter.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

// Follows inspectable objects from prompt to touch to the delayed closing of their remark panel,
// and then to the story step that counted inspections raise. The fixtures build on each other:
// TalkobjTest adds an object with remark, panel, text and sound, and TallyTest adds the story
// objects and a row of counted ones. The stored stage and language select the texts, while
// StoryData::Story holds the progress that touches change. Delays are tested by stepping frames at
// 60 a second, with the bounds set slightly to each side of the expected moment.
const char* const kSetUpCctv =
    "I need to set up cctv first before going to sleep \n (Look for the x mark on the ceiling to attach the "
    "cctv "
    "there)";

class TalkobjTest : public ProbeScene {
  protected:
    /// An inspectable object with its remark panel, text and sound.
    game::TalkativeInter& inspectable(const std::string& id, const std::string& name = "target") {
        // Tests that build several objects pass distinct names, from which the panel and text
        // names are derived.
        engine::GameObject& o = place("Talkobj", 2.f, name);
        // Replaced on each call, so it refers to the source of the object built last.
        sound = &o.addComponent<engine::AudioSource>();
        sound->clip = std::make_shared<engine::AudioClip>();
        auto& talk = o.addComponent<game::TalkativeInter>();
        talk.ID = id;
        // Created active, so a test that expects the panel hidden without a remark also relies on
        // it having been switched off during the run.
        talk.panelinspect = object(name + " panel");
        talk.text = &world.createObject(name + " text").addComponent<engine::Label>();
        return talk;
    }
    bool panelShown(const game::TalkativeInter& talk) const { return talk.panelinspect->activeSelf(); }
    engine::AudioSource* sound = nullptr;
};

struct TalkPromptCase {
    const char* id;  // nullptr: no TalkativeInter on the object
    int stage;
    int language;
    const char* prompt;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const TalkPromptCase& c) {
    return testnames::word(c.id) + testnames::numbers({{"Stage", c.stage}, {"Lang", c.language}});
}
// Kept beside TalkPromptCase because GoogleTest looks it up through the namespace of its argument.
void PrintTo(const TalkPromptCase& c, std::ostream* os) {
    *os << caseName(c);
}

class TalkobjPrompt : public TalkobjTest, public ::testing::WithParamInterface<TalkPromptCase> {};

TEST_P(TalkobjPrompt, ByIdStageAndLanguage) {
    const TalkPromptCase& c = GetParam();
    // A null id must not reach inspectable(), whose std::string parameter cannot be built from a
    // null pointer. It stands for an object with the tag but no remark component.
    if (c.id)
        inspectable(c.id);
    else
        place("Talkobj");
    setStage(c.stage);
    setLanguage(c.language);
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), c.prompt);
}

// The bed goes through four texts: empty at stage 0, the cctv hint at 1, sleep at 2 and 3, and
// sleeplessness at 4 and 9. The other ids get the plain inspect prompt, and an object without a
// component gets the same English text in languages 0, 1 and 4. The spelling must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Prompts, TalkobjPrompt,
    ::testing::Values(TalkPromptCase{nullptr, 0, 0, "Nothing speacial"},
                      TalkPromptCase{nullptr, 0, 1, "Nothing speacial"},
                      TalkPromptCase{nullptr, 3, 4, "Nothing speacial"}, TalkPromptCase{"Bed", 0, 0, ""},
                      TalkPromptCase{"Bed", 1, 0, kSetUpCctv}, TalkPromptCase{"Bed", 2, 0, "Go to sleep"},
                      TalkPromptCase{"Bed", 3, 0, "Go to sleep"},
                      TalkPromptCase{"Bed", 4, 0, "I can't sleep"}, TalkPromptCase{"Bed", 9, 1, "眠れない"},
                      TalkPromptCase{"Bed", 2, 3, "잠자기"}, TalkPromptCase{"Door", 0, 0, "Inspect"},
                      TalkPromptCase{"Eat", 5, 2, "检查"}, TalkPromptCase{"Vorrant", 0, 4, "Осмотреть"}),
    [](const auto& i) { return caseName(i.param); });

TEST_F(TalkobjTest, ObjectWithoutRemarkIgnoresTouches) {
    place("Talkobj");
    world.step();
    tapAndStep(mainArea);
    // The prompt is unchanged by the tap, and reaching this line shows that the missing component
    // was tolerated.
    EXPECT_EQ(slotText(3), "Nothing speacial");
}

TEST_F(TalkobjTest, BedAtStageOneAnswersNotNowInEveryLanguageUntilTheNextFrame) {
    auto& bed = inspectable("Bed");
    setStage(1);
    for (int language : kLanguages) {
        setLanguage(language);
        // Brings the normal prompt back before the next tap, since the answer from the previous
        // language lasts only until a later frame rewrites the slot.
        world.step();
        tapAndStep(mainArea);
        EXPECT_EQ(slotText(3), "(Not now)") << "language " << language;
        EXPECT_FALSE(panelShown(bed));
    }
    setLanguage(0);
    // The finger lifts in the first of these frames, so the hint is read after the touch is over.
    world.stepFrames(2);
    EXPECT_EQ(slotText(3), kSetUpCctv);
}

TEST_F(TalkobjTest, BedAtStageTwoShowsTheTimeThenClosesAndRaisesTheStoryNineSecondsLater) {
    for (int language : kLanguages) {
        SCOPED_TRACE(language);
        // Each language gets a fresh bed, so the play count starts from zero and a closed panel
        // from the last round cannot affect this one.
        auto& bed = inspectable("Bed", "bed" + std::to_string(language));
        setStage(2);
        setLanguage(language);
        // Set again in every round, because the previous one ended with the story at 3.
        game::StoryData::Story = 2;
        world.step();
        tapAndStep(mainArea);
        EXPECT_TRUE(panelShown(bed));
        EXPECT_EQ(bed.text->text, "2:27 AM");
        EXPECT_EQ(sound->playCount(), 1);
        // 480 frames after the tap is 8 seconds, still inside the delay. The 61 frames further
        // down bring the total to 541, one past the 540 that make 9 seconds.
        world.stepFrames(8 * 60);
        EXPECT_TRUE(panelShown(bed));
        EXPECT_EQ(game::StoryData::Story, 2);
        world.stepFrames(61);
        EXPECT_FALSE(panelShown(bed));
        EXPECT_EQ(game::StoryData::Story, 3);
        // All beds are placed at the same spot, so the old one has to be gone before the next is
        // put in front of the view.
        world.destroy(bed.gameObject());
        world.step();
    }
}

TEST_F(TalkobjTest, TappingTheBedAgainWhileAsleepRaisesTheStoryOnlyOnce) {
    inspectable("Bed");
    setStage(2);
    game::StoryData::Story = 2;
    world.step();
    tapAndStep(mainArea);
    world.stepFrames(60);
    tapAndStep(mainArea);
    // The second tap lands about 1 second after the first. These 11 seconds go beyond 9 seconds
    // counted from either tap, so a second delayed raise would have shown up as 4.
    world.stepFrames(11 * 60);
    EXPECT_EQ(game::StoryData::Story, 3);
}

TEST_F(TalkobjTest, BedAtStageThreeSaysItCannotSleepWithItsOwnJapaneseForm) {
    auto& bed = inspectable("Bed");
    setLanguage(1);
    bed.Interactthat();  // the remark itself: the probe refuses the bed at stage 3
    // No stage is stored yet, so this shows that the text checked below comes from stage 3 and not
    // from the language alone.
    EXPECT_NE(bed.text->text, "眠れないです。");
    setStage(3);
    bed.Interactthat();
    // Differs from the probe's prompt for a sleepless bed, which has the shorter form 眠れない in the
    // same language.
    EXPECT_EQ(bed.text->text, "眠れないです。");
}

TEST_F(TalkobjTest, BedAtStageFourIgnoresTouches) {
    auto& bed = inspectable("Bed");
    setStage(4);
    world.step();
    tapAndStep(mainArea);
    // The panel must stay shut and the prompt below must stay as it was: at this stage the touch
    // has neither effect.
    EXPECT_FALSE(panelShown(bed));
    EXPECT_EQ(slotText(3), "I can't sleep");
}

struct RemarkCase {
    const char* id;
    // Language is never set in this suite, so the texts expected are those of the default one.
    const char* english;
    int closesAfterFrames;  // at 60 frames a second; 0: never closes by itself
    bool sound;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const RemarkCase& c) {
    return testnames::word(c.id);
}
void PrintTo(const RemarkCase& c, std::ostream* os) {
    *os << caseName(c);
}

class RemarkTest : public TalkobjTest, public ::testing::WithParamInterface<RemarkCase> {};

TEST_P(RemarkTest, ShowsTheRemarkAndClosesOnTime) {
    const RemarkCase& c = GetParam();
    auto& talk = inspectable(c.id);
    // A known text set beforehand tells a remark that writes nothing from one that writes. The
    // Chair case expects it to survive, although its panel still opens.
    talk.text->text = "earlier";
    world.step();
    tapAndStep(mainArea);
    EXPECT_TRUE(panelShown(talk));
    EXPECT_EQ(talk.text->text, c.english);
    EXPECT_EQ(sound->playCount(), c.sound ? 1 : 0);
    // For a panel that never closes by itself, 20 seconds stand in for the delay, longer than the
    // 12 of the slowest remark listed.
    const int wait = c.closesAfterFrames ? c.closesAfterFrames : 20 * 60;
    // Brackets the closing moment without needing the exact frame. For 540 frames the panel must
    // be open after 537 and closed after 542; for 60 it is 57 and 62.
    world.stepFrames(wait - 3);
    EXPECT_TRUE(panelShown(talk));
    world.stepFrames(5);
    EXPECT_EQ(panelShown(talk), c.closesAfterFrames == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, RemarkTest,
    ::testing::Values(RemarkCase{"Door", "I can't open the door", 9 * 60, true},
                      RemarkCase{"Eat", "....", 12 * 60, true},
                      RemarkCase{"Selvine", "Holy Selvine, watch over this house tonight.", 60, false},
                      RemarkCase{"Vorrantfam", "Vorrant, Selvine and Aurel, hear us.", 60, false},
                      RemarkCase{"Vorrant", "Vorrant, keep the dark away from me.", 60, false},
                      RemarkCase{"Chair", "earlier", 0, false}),
    [](const auto& i) { return caseName(i.param); });

// --- the tally of counted inspections ---

class TallyTest : public TalkobjTest {
  protected:
    /// A scene holder, a story panel and a tally over n counted objects placed side by side.
    void buildPrologue(int n) {
        world.createObject("story").addComponent<game::StoryData>();
        panel = &world.createObject("storypanel").addComponent<game::Storypanel>();
        manager = &world.createObject("tally").addComponent<game::Percountmanager>();
        for (int i = 0; i < n; ++i) {
            auto& talk = inspectable("Door", "counted" + std::to_string(i));
            // Moves the object off the spot place() gave it, to x = 10, 20, 30 and so on. The view
            // starts at x = 0, so no counted object is straight ahead until inspect() moves the
            // camera.
            talk.gameObject().transform().setPosition({10.f * static_cast<float>(i + 1), 0.f, 2.f});
            auto& counted = talk.gameObject().addComponent<game::Percount>();
            // Filled before the first frame runs. The marks list is kept in the same order, so
            // index i means the same object in both and in inspect().
            manager->interactableObjects.push_back(&counted);
            marks.push_back(&counted);
        }
    }
    /// Turns the view to counted object i and inspects it.
    void inspect(int i) {
        // Shifts the camera sideways rather than rotating it: for i = 1 it stands at x = 20, with
        // the object 2 units ahead as usual.
        camera->transform().setPosition({10.f * static_cast<float>(i + 1), 0.f, 0.f});
        world.step();
        tapAndStep(mainArea);
    }
    // Null until buildPrologue() runs; all of these refer to components on objects created in the
    // world.
    game::Storypanel* panel = nullptr;
    game::Percountmanager* manager = nullptr;
    std::vector<game::Percount*> marks;
};

TEST_F(TallyTest, InspectingEveryCountedObjectRaisesTheStoryToOneAndOpensThePanel) {
    buildPrologue(3);
    world.step();
    inspect(0);
    // Goes out of list order, so the tally cannot depend on the sequence; with two of three done,
    // nothing may have been raised.
    inspect(2);
    EXPECT_FALSE(manager->allInteracted);
    EXPECT_EQ(game::StoryData::Story, 0);
    inspect(1);
    EXPECT_TRUE(manager->allInteracted);
    EXPECT_EQ(game::StoryData::Story, 1);
    EXPECT_TRUE(panel->isInvoking("Invoking"));
    EXPECT_TRUE(engine::Log::contains("1"));
    // The stored stage is read only after one more frame, while the story value itself is already
    // 1 in the frame of the tap.
    world.step();
    EXPECT_EQ(stored("Progressing"), 1);
}

TEST_F(TallyTest, InspectedObjectLeavesTheRayAndASecondUseOnlyLogs) {
    // Two objects, so that inspecting one leaves the tally incomplete and the story at 0 to the
    // end.
    buildPrologue(2);
    world.step();
    inspect(0);
    EXPECT_TRUE(marks[0]->isInteracted);
    EXPECT_FALSE(marks[0]->boxColliders->enabled());
    world.step();
    EXPECT_EQ(shownSlots(), "000000");  // the ray now misses it
    world.stepFrames(6);                // past the 0.1 s mark
    // Emptied so that the message can only come from the direct call that follows. The call is
    // direct because the ray can no longer reach the object.
    engine::Log::clear();
    marks[0]->Interact();
    EXPECT_TRUE(engine::Log::contains("Cannot thouch"));
    EXPECT_EQ(game::StoryData::Story, 0);
}

TEST_F(TallyTest, TheTallyAtAnExtremeStoredStageStaysThere) {
    // The largest 32-bit int: adding one would overflow, so the story has to stay at this value.
    // An empty tally fires at once, which puts the raise to the test without any inspection.
    prefs->setInt("Progressing", 2147483647);
    buildPrologue(0);
    world.step();
    EXPECT_EQ(game::StoryData::Story, 2147483647);
}

TEST_F(TallyTest, EmptyListFiresAsTheSceneStarts) {
    buildPrologue(0);
    world.step();
    // With no objects listed, the condition that all are inspected holds from the start, so one
    // frame without a tap is enough.
    EXPECT_TRUE(manager->allInteracted);
    EXPECT_EQ(game::StoryData::Story, 1);
    EXPECT_TRUE(panel->isInvoking("Invoking"));
}

TEST_F(TalkobjTest, CountedObjectWithoutATallyStaysFindable) {
    auto& talk = inspectable("Door");
    auto& counted = talk.gameObject().addComponent<game::Percount>();
    world.step();
    tapAndStep(mainArea);
    EXPECT_FALSE(counted.isInteracted);
    // Without a Percountmanager the inspection is not marked and the collider stays on, so the ray
    // can still hit the object.
    EXPECT_TRUE(counted.boxColliders->enabled());
}

}  // namespace
}  // namespace interactiontest
