// Carrying and installing the CCTV cameras, and opening the laptop.

#include "game/items/CCTVcontrol.h"
#include "game/items/ComputerUi.h"
#include "game/items/PutCCTV.h"
#include "game/state/StoryData.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

// Checks what the look probe offers and does for CCTV cameras and the laptop, by aiming the camera
// at tagged objects and tapping the screen. A camera is taken from the supply, carried as a count
// and used up at a mark, and the number installed moves the story on. The laptop tests follow the
// same path from prompt to touch to open panel. The counters are static members shared by all
// marks, so the order of taps matters.
class CctvTest : public ProbeScene {
  protected:
    game::PutCCTV& mark(float x) {
        // The name is taken from the whole part of x, so marks in one scene need different whole
        // positions to have different names.
        engine::GameObject& o = place("CCTV", 2.f, "mark" + std::to_string(static_cast<int>(x)));
        o.transform().setPosition({x, 0.f, 2.f});
        auto& m = o.addComponent<game::PutCCTV>();
        m.cctv = object("camera model");
        m.UI_button = object("camera button");
        m.boxCollider = o.getComponent<engine::BoxCollider>();
        return m;
    }
    void lookAt(float x) {
        // Marks lie at z = 2 and, where there are several, 10 units apart in x, so matching the
        // camera's x puts one mark straight ahead.
        camera->transform().setPosition({x, 0.f, 0.f});
        world.step();
    }
};

TEST_F(CctvTest, PickingUpFromTheSupplyShowsTheReminderInTheSameFrame) {
    // This object has the tag but no PutCCTV, which is what makes it the supply and not a mark.
    place("CCTV", 2.f, "supply").transform().setPosition({-10.f, 0.f, 2.f});
    lookAt(-10.f);
    EXPECT_EQ(slotText(3), "Pick up cctv");
    tapAndStep(mainArea);
    EXPECT_EQ(game::CCTVcontrol::Addcctv, 1);
    EXPECT_EQ(slotText(3), "I need to setup this one first (go to sleep after you set up all cctvs)");
}

TEST_F(CctvTest, MarkWithoutACameraInHandIgnoresTouches) {
    auto& m = mark(0.f);
    world.step();
    EXPECT_EQ(slotText(3), "I don't have CCTV on my hands");
    tapAndStep(mainArea);
    EXPECT_EQ(game::CCTVcontrol::completedCCTV, 0);
    EXPECT_FALSE(m.cctv->activeSelf());
}

TEST_F(CctvTest, FourthInstalledCameraRaisesTheStory) {
    game::StoryData::Story = 1;
    std::vector<game::PutCCTV*> marks;
    for (int i = 0; i < 4; ++i) marks.push_back(&mark(10.f * static_cast<float>(i)));
    for (int i = 0; i < 4; ++i) {
        // Each installation uses up the carried camera, so the hand is filled again before every
        // round.
        game::CCTVcontrol::Addcctv = 1;
        lookAt(10.f * static_cast<float>(i));
        EXPECT_EQ(slotText(3), "Install CCTV camera");
        tapAndStep(mainArea);
        EXPECT_EQ(game::CCTVcontrol::Addcctv, 0);
        EXPECT_EQ(game::CCTVcontrol::completedCCTV, i + 1);
        EXPECT_TRUE(marks[static_cast<size_t>(i)]->cctv->activeSelf());
        EXPECT_FALSE(marks[static_cast<size_t>(i)]->boxCollider->enabled());
        // The first three installations leave the story at 1, and the fourth, at i = 3, raises it
        // to 2.
        EXPECT_EQ(game::StoryData::Story, i == 3 ? 2 : 1);
    }
}

TEST_F(CctvTest, MarksStartInstalledOnceFourAreStored) {
    // The stored count is written before the mark exists, so the mark finds it when it starts.
    prefs->setInt("CCTV", 4);
    auto& m = mark(0.f);
    world.step();
    EXPECT_TRUE(m.cctv->activeSelf());
    EXPECT_TRUE(m.UI_button->activeSelf());
    EXPECT_FALSE(m.boxCollider->enabled());
}

class ComputerTest : public ProbeScene {
  protected:
    void SetUp() override {
        ProbeScene::SetUp();
        computer = &place("Computer").addComponent<game::ComputerUi>();
        computer->mainpanel = object("mainpanel", false);
    }
    game::ComputerUi* computer = nullptr;
};

TEST_F(ComputerTest, OffersTheComputerAndOpensItOnATouch) {
    world.step();
    EXPECT_EQ(slotText(3), "Interact computer");
    EXPECT_EQ(shownButtons(), "10000");
    tapAndStep(mainArea);
    EXPECT_TRUE(computer->mainpanel->activeSelf());
    EXPECT_TRUE(computer->notconnected);
    EXPECT_TRUE(computer->isincctv);
}

TEST_F(ComputerTest, ActsOnATouchEvenWhileItsButtonIsHidden) {
    // This flag hides the button without blocking the touch. The tap below still opens the panel.
    computer->notconnected = true;
    world.step();
    EXPECT_EQ(shownButtons(), "00000");
    tapAndStep(mainArea);
    EXPECT_TRUE(computer->mainpanel->activeSelf());
}

TEST_F(ComputerTest, OpenScreenLeavesThePromptEmptyInEveryLanguage) {
    computer->isincctv = true;
    for (int language : kLanguages) {
        // The placeholder is restored for each language, so an empty label proves that this frame
        // cleared it.
        slotLabels[3]->text = "before";
        setLanguage(language);
        world.step();
        EXPECT_EQ(slotText(3), "") << "language " << language;
    }
}

}  // namespace
}  // namespace interactiontest
