// The house door and the scene doors under the look probe.

#include <ostream>
#include <string>

#include "game/flow/SceneOperator.h"
#include "game/flow/Scenetransition.h"
#include "game/settings/Activephone.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

// Checks what two kinds of door show and do when the probe looks at them and when they are
// touched. The house door depends on the stored stage: its prompt changes with stage and language,
// and a touch counts only from stage 4. A scene door depends on its Scenetransition fields, which
// the door() helper fills in before the first frame. Touch results are read from the static fields
// of SceneOperator and StoryData and from the state the transition panel is playing. Frames run in
// a fixed order: one to look, then one in which the finger lands.
struct HouseDoorCase {
    int stage;
    int language;
    const char* prompt;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const HouseDoorCase& c) {
    return testnames::numbers({{"Stage", c.stage}, {"Lang", c.language}});
}
// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// HouseDoorCase.
void PrintTo(const HouseDoorCase& c, std::ostream* os) {
    *os << caseName(c);
}

class HouseDoorPrompt : public ProbeScene, public ::testing::WithParamInterface<HouseDoorCase> {};

TEST_P(HouseDoorPrompt, ByStageAndLanguage) {
    const HouseDoorCase& c = GetParam();
    place("HouseDoor");
    setStage(c.stage);
    setLanguage(c.language);
    world.step();
    // The same slot and button are expected for every stage, even at stage -1, where the slot is
    // shown with an empty text.
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), c.prompt);
}

// Stages 4 and 12 share a prompt, showing that the last text holds beyond stage 4. Each pair of
// stage and language occurs once, which keeps the test names unique.
INSTANTIATE_TEST_SUITE_P(
    Stages, HouseDoorPrompt,
    ::testing::Values(HouseDoorCase{0, 0, "It's late night. It's not the right time to go out"},
                      HouseDoorCase{1, 0, "It's late night. It's not the right time to go out"},
                      HouseDoorCase{2, 0, "It's risky to go out, maybe someone is inside this apartment"},
                      HouseDoorCase{3, 0, "Not this time!"}, HouseDoorCase{4, 0, "Go to Hospital"},
                      HouseDoorCase{12, 0, "Go to Hospital"}, HouseDoorCase{-1, 0, ""},
                      HouseDoorCase{0, 1, "もう夜遅い。今は外に出るべきじゃない"},
                      HouseDoorCase{3, 2, "现在还不行！"}, HouseDoorCase{4, 3, "병원으로 가기"},
                      HouseDoorCase{2, 4, "Выходить опасно, может быть, кто-то есть в этой квартире"}),
    [](const auto& i) { return caseName(i.param); });

TEST_F(ProbeScene, HouseDoorIgnoresTouchesBeforeStageFour) {
    place("HouseDoor");
    setStage(3);
    world.step();
    tapAndStep(mainArea);
    // An empty state means the panel is playing nothing. Whatscene is checked as well, so that a
    // scene choice made without a transition would also fail.
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(game::SceneOperator::Whatscene, 0);
}

TEST_F(ProbeScene, HouseDoorAtStageFourStartsTheTransitionToChoiceOne) {
    place("HouseDoor");
    setStage(4);
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(transition(), "Transition");
    EXPECT_EQ(game::SceneOperator::Whatscene, 1);
}

// --- scene doors ---

class SceneDoorTest : public ProbeScene {
  protected:
    // Builds a door straight ahead of the view. The component is returned so that a test can reach
    // its object and add more to it, as the phone door test does.
    game::Scenetransition& door(int values, bool exitAndOut = false, bool clipsound = false) {
        engine::GameObject& o = place("Door");
        auto& t = o.addComponent<game::Scenetransition>();
        t.values = values;
        t.ExitandOut = exitAndOut;
        t.clipsound = clipsound;
        return t;
    }
};

TEST_F(SceneDoorTest, PromptGoesToSlotThreeWhileOnlySlotZeroShows) {
    door(2);
    setLanguage(2);
    world.step();
    // The text is written to slot 3 although that slot is hidden here, so the visible slots and
    // the text must be checked separately.
    EXPECT_EQ(shownSlots(), "100000");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), "(E) 前往");
    // The door's choice reaches the probe just by being looked at; no tap has been fed yet.
    EXPECT_EQ(probe->sceneselect, 2);
}

TEST_F(SceneDoorTest, GoInEveryLanguage) {
    door(2);
    // Languages 2 to 4 carry the "(E)" prefix and languages 0 and 1 do not; the comparison is
    // exact.
    const char* forms[] = {"Go", "行く", "(E) 前往", "(E) 가기", "(E) Пойти"};
    for (int language : kLanguages) {
        setLanguage(language);
        world.step();
        EXPECT_EQ(slotText(3), forms[language]) << "language " << language;
    }
}

TEST_F(SceneDoorTest, LadderAndExitFlagsFollowTheDoorWithoutATouch) {
    door(5, true, true);
    world.step();
    EXPECT_TRUE(game::SceneOperator::isLadder);
    EXPECT_EQ(game::SceneOperator::post, 1);
    // The flags above were set by looking alone, and this confirms that no scene change began with
    // them.
    EXPECT_EQ(transition(), "");
}

struct DoorTouchCase {
    int values;
    int whatscene;  // expected Whatscene after the touch (-1: unchanged 0)
    bool transition;
    int story;  // expected story step after the touch
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const DoorTouchCase& c) {
    return testnames::number("Choice", c.values);
}
void PrintTo(const DoorTouchCase& c, std::ostream* os) {
    *os << caseName(c);
}

// Derives from SceneDoorTest rather than ProbeScene to have door() at hand.
class SceneDoorTouch : public SceneDoorTest, public ::testing::WithParamInterface<DoorTouchCase> {};

TEST_P(SceneDoorTouch, ActsByTheSceneChoice) {
    const DoorTouchCase& c = GetParam();
    door(c.values);
    world.step();
    tapAndStep(mainArea);
    // Turns the -1 marker into the untouched value 0. For choice 0 the number is the same either
    // way, so there only the transition check shows that the touch acted.
    EXPECT_EQ(game::SceneOperator::Whatscene, c.whatscene < 0 ? 0 : c.whatscene);
    EXPECT_EQ(transition(), c.transition ? "Transition" : "");
    EXPECT_EQ(game::StoryData::Story, c.story);
}

// Choices 0 to 7 start the transition, and 7 also moves the story to 12. The values 8 and -2 lie
// just outside on either side or beyond, and must change nothing.
INSTANTIATE_TEST_SUITE_P(Choices, SceneDoorTouch,
                         ::testing::Values(DoorTouchCase{0, 0, true, 0}, DoorTouchCase{1, 1, true, 0},
                                           DoorTouchCase{2, 2, true, 0}, DoorTouchCase{3, 3, true, 0},
                                           DoorTouchCase{4, 4, true, 0}, DoorTouchCase{5, 5, true, 0},
                                           DoorTouchCase{6, 6, true, 0}, DoorTouchCase{7, 7, true, 12},
                                           DoorTouchCase{8, -1, false, 0}, DoorTouchCase{-2, -1, false, 0}),
                         [](const auto& i) { return caseName(i.param); });

TEST_F(SceneDoorTest, PhoneDoorMovesTheStoryToTenAfterTheTransitionStarts) {
    game::Activephone::signaltoint = 1;  // the phone was picked up: the door's collider is on
    // Choice 3 on its own leaves the story at 0, as the table above shows, so the 10 expected
    // below depends on this added component.
    door(3).gameObject().addComponent<game::Activephone>();
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(game::SceneOperator::Whatscene, 3);
    EXPECT_EQ(transition(), "Transition");
    EXPECT_EQ(game::StoryData::Story, 10);
}

}  // namespace
}  // namespace interactiontest
