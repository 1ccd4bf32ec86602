// Answering ghosts ("Admin") and the ghost that only remarks ("Interactable").

#include <ostream>
#include <string>

#include "game/ghosts/GhostSound.h"
#include "game/ghosts/Ghostneeds.h"
#include "game/ghosts/Toyghost.h"
#include "game/items/AdminProfile.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

class GhostAnswerTest : public ProbeScene {
  protected:
    // Builds a ghost in view and aims source, voice and needs at its components. Those belong to
    // the world, so the pointers are dead once the ghost is destroyed, and a second call would
    // re-aim them. Call it before the first step, so that the components start with their clips
    // and ID in place.
    engine::GameObject& ghost(const std::string& tag, const std::string& name) {
        engine::GameObject& o = place(tag, 2.f, name);
        source = &o.addComponent<engine::AudioSource>();
        voice = &o.addComponent<game::GhostSound>();
        voice->clip1 = clip1;
        voice->clip2 = clip2;
        needs = &o.addComponent<game::Ghostneeds>();
        // The same text is the store key that the tests read back, such as "Ombrin-given", which
        // turns 1 when the toy is handed over.
        needs->objectID = name + "-given";
        return o;
    }
    std::shared_ptr<engine::AudioClip> clip1 = std::make_shared<engine::AudioClip>();
    std::shared_ptr<engine::AudioClip> clip2 = std::make_shared<engine::AudioClip>();
    engine::AudioSource* source = nullptr;
    game::GhostSound* voice = nullptr;
    game::Ghostneeds* needs = nullptr;
};

TEST_F(GhostAnswerTest, OmbrinWithoutTheToyOnlyRemarksAndKeepsTheButtons) {
    ghost("Admin", "Ombrin");
    // A pattern that no answer sets by itself. If "01000" is still there after the step, the
    // remark left the buttons alone.
    for (auto& button : probe->interactivebutton) button->setActive(false);
    probe->interactivebutton[1]->setActive(true);
    world.step();
    EXPECT_EQ(game::AdminProfile::Ombrin, 1);
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "01000");
    EXPECT_EQ(slotText(3), "(She wants to bring her stuff toys back)");
    // The ghost stays in view and nothing is rebuilt, so the new text shows that the language is
    // read again while looking.
    setLanguage(1);
    world.step();
    EXPECT_EQ(slotText(3), "[彼女はぬいぐるみを取り戻したがっている]");
}

// Only a stored "Teds" of exactly 1 means the toy is held; any other value only gets the remark.
class OmbrinWithoutExactlyOneToy : public GhostAnswerTest, public ::testing::WithParamInterface<int> {};

// The tap on the first answer's area must do nothing here, as no answer was offered. The values 2
// and -1 guard against a test for "more than zero" or "not zero".
TEST_P(OmbrinWithoutExactlyOneToy, OnlyRemarks) {
    ghost("Admin", "Ombrin");
    prefs->setInt("Teds", GetParam());
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(slotText(3), "(She wants to bring her stuff toys back)");
    tapAndStep(talk1);
    EXPECT_EQ(game::Toyghost::_toyint, 0);
    EXPECT_EQ(stored("Ombrin-given"), 0);
}

INSTANTIATE_TEST_SUITE_P(Teds, OmbrinWithoutExactlyOneToy, ::testing::Values(0, 2, -1));

TEST_F(GhostAnswerTest, OmbrinWithTheToyTakesItOnTheFirstAnswer) {
    engine::GameObject& o = ghost("Admin", "Ombrin");
    // Taken while the ghost exists. The first answer destroys it, after which o, source, voice and
    // needs must not be used, and the reference turning false is the proof that it left.
    const engine::ObjectRef ref = o.ref();
    prefs->setInt("Teds", 1);
    world.step();
    EXPECT_EQ(shownSlots(), "000011");
    EXPECT_EQ(shownButtons(), "00011");
    EXPECT_EQ(slotText(4), ": give stuff toy.");
    EXPECT_EQ(slotText(5), ":'Can you get out of my way?'");
    auto& heard = world.createObject("heard").addComponent<engine::AudioSource>();
    voice->audioSource = &heard;  // outlives the ghost, which leaves with the toy
    tapAndStep(talk1);
    EXPECT_EQ(heard.lastStarted(), clip2);
    EXPECT_EQ(game::Toyghost::_toyint, 1);
    EXPECT_EQ(stored("Ombrin-given"), 1);
    EXPECT_FALSE(ref);
}

// Holding the toy is not enough to give it away. The second answer leaves the toy count at 0 and
// plays the other clip.
TEST_F(GhostAnswerTest, SecondAnswerPlaysTheFirstClipOnly) {
    ghost("Admin", "Ombrin");
    prefs->setInt("Teds", 1);
    world.step();
    tapAndStep(talk2);
    EXPECT_EQ(source->lastStarted(), voice->clip1);
    EXPECT_EQ(game::Toyghost::_toyint, 0);
}

TEST_F(GhostAnswerTest, EmptyAnswerAreaIsNeverTouched) {
    ghost("Admin", "Brennock");
    // The probe loses its area but talk1 itself still exists, so the tap lands on a real spot of
    // the screen that the probe can no longer match.
    probe->touchTalk1 = nullptr;
    world.step();
    tapAndStep(talk1);
    EXPECT_EQ(source->oneShotCount(), 0);
}

// Pairs a ghost's name with the class-wide flag it must raise. The flag is held by address and
// read after the step, so the test sees the value of that moment and not the one at registration.
struct AnswerCase {
    const char* name;
    engine::ClassField<int>* flag;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const AnswerCase& c) {
    return testnames::word(c.name);
}
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << caseName(c);
}

class AnsweringGhost : public GhostAnswerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Both taps fall on the same ghost with a plain step between them. The clip changes from clip2 to
// clip1, so the second tap cannot pass on the sound left by the first.
TEST_P(AnsweringGhost, OffersTwoAnswersAndSetsItsCaseFile) {
    const AnswerCase& c = GetParam();
    ghost("Admin", c.name);
    world.step();
    EXPECT_EQ(c.flag->get(), 1);
    EXPECT_EQ(shownSlots(), "000011");
    EXPECT_EQ(shownButtons(), "00011");
    EXPECT_EQ(slotText(4), ": 'Are you lonely?'");
    EXPECT_EQ(slotText(5), ": 'Do you want something? Help?'");
    tapAndStep(talk1);
    EXPECT_EQ(source->lastStarted(), voice->clip2);
    world.step();
    tapAndStep(talk2);
    EXPECT_EQ(source->lastStarted(), voice->clip1);
}

// The flag cannot be worked out from the name: Brennock raises corvith and Eldermoss raises
// Pemble. The table must spell out both.
INSTANTIATE_TEST_SUITE_P(Names, AnsweringGhost,
                         ::testing::Values(AnswerCase{"Brennock", &game::AdminProfile::corvith},
                                           AnswerCase{"Eldermoss", &game::AdminProfile::Pemble}),
                         [](const auto& i) { return caseName(i.param); });

// Like Ombrin without the toy, this ghost fills only slot 3, so no answer is offered even though
// its flag is raised.
TEST_F(GhostAnswerTest, BigtiRemarksAndUnlocksItsFile) {
    ghost("Admin", "Bigti");
    setLanguage(3);
    world.step();
    EXPECT_EQ(game::AdminProfile::mgabigti, 1);
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(slotText(3), "그들은 비극적인 죽음을 맞았다");
}

TEST_F(GhostAnswerTest, AdminWithAnotherNameChangesNothing) {
    ghost("Admin", "Stranger");
    // Lit by hand so that "001000" proves the slots were left as they were. A probe that cleared
    // them for an unknown name would give "000000".
    probe->interactimage[2]->setActive(true);
    world.step();
    EXPECT_EQ(shownSlots(), "001000");
    // One sum covers the four flags: a single one raised to 1 would already make it differ from 0.
    EXPECT_EQ(game::AdminProfile::Ombrin + game::AdminProfile::corvith + game::AdminProfile::Pemble +
                  game::AdminProfile::mgabigti,
              0);
}

// The taps come first, while no clip has played, so a count of 0 rules out both areas. Then q
// plays clip2 and r plays clip1, the clips that the two answers use on an "Admin" ghost.
TEST_F(GhostAnswerTest, RemarkingGhostAnswersTheKeysButNotTouches) {
    ghost("Interactable", "ghost");
    world.step();
    // The blanks inside the brackets set this text apart from Ombrin's remark, so the two cannot
    // share one string.
    EXPECT_EQ(slotText(3), "( She wants to bring her stuff toys back )");
    EXPECT_EQ(shownButtons(), "10000");
    tapAndStep(mainArea);
    tapAndStep(talk1);
    EXPECT_EQ(source->oneShotCount(), 0);
    input->keyTap("q");
    world.step();
    EXPECT_EQ(source->lastStarted(), voice->clip2);
    input->keyTap("r");
    world.step();
    EXPECT_EQ(source->lastStarted(), voice->clip1);
}

}  // namespace
}  // namespace interactiontest
