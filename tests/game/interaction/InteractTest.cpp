// The look probe's skeleton: the view ray, the order of the tag tests, the began-touch rule,
// the collected-disk counter and the two delayed hides.

#include <ostream>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/interaction/Drawer.h"
#include "game/items/Collectables.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

using ProbeTest = ProbeScene;

// The slots are read as one digit each, so six zeros mean that none of the six is shown.
TEST_F(ProbeTest, CreationHidesPopUpsAndSlots) {
    world.step();
    EXPECT_FALSE(probe->Collected->activeSelf());
    EXPECT_FALSE(probe->panelintern->activeSelf());
    EXPECT_EQ(shownSlots(), "000000");
}

// A miss is the case where the ray meets nothing at all. It resets more than an untagged hit does,
// because semigate falls as well.
TEST_F(ProbeTest, MissHidesEverythingAndClearsSemigate) {
    place("Drawer").addComponent<game::Drawer>();
    world.step();
    ASSERT_EQ(shownSlots(), "000100");
    // Raised by hand, so that its fall can only come from the miss that follows.
    game::Interact::semigate = true;
    // The drawer stands ahead along positive z. Half a turn about the vertical axis points the ray
    // the opposite way, at empty space.
    camera->transform().setEulerAngles({0.f, 180.f, 0.f});  // look away
    world.step();
    EXPECT_EQ(shownSlots(), "000000");
    EXPECT_EQ(shownButtons(), "00000");
    EXPECT_FALSE(game::Interact::semigate);
}

TEST_F(ProbeTest, UntaggedHidesEverythingButKeepsSemigate) {
    engine::GameObject& drawer = place("Drawer");
    drawer.addComponent<game::Drawer>();
    world.step();
    ASSERT_EQ(shownButtons(), "10000");
    game::Interact::semigate = true;
    // The ray still hits the same collider and only the tag differs, so the kept semigate
    // separates this path from a miss.
    drawer.setTag("Untagged");
    world.step();
    EXPECT_EQ(shownSlots(), "000000");
    EXPECT_EQ(shownButtons(), "00000");
    EXPECT_TRUE(game::Interact::semigate);
}

// An unknown tag is neither a miss nor untagged: the probe changes nothing for it, and what the
// last known target put up stays.
TEST_F(ProbeTest, TagOutsideTheTableLeavesThePreviousFrameOnScreen) {
    engine::GameObject& drawer = place("Drawer");
    drawer.addComponent<game::Drawer>();
    world.step();
    ASSERT_EQ(slotText(3), "Open");
    drawer.setTag("Furniture");
    // Changed along with the tag, because a slot that was written again would now show another
    // language. The unchanged "Open" proves that it was not.
    setLanguage(1);
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), "Open");
}

TEST_F(ProbeTest, ObjectBeyondRangeCountsAsMiss) {
    place("Drawer", 6.f).addComponent<game::Drawer>();
    world.step();
    EXPECT_EQ(shownSlots(), "000000");
    // The drawer does not move. Raising the range alone brings it into reach, so the range is read
    // at each look and not fixed at creation.
    probe->range = 7.f;
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
}

// The only collider sits on the child, whose tag the probe does not know. The drawer's text can
// appear only if the hit is traced to the object that carries the rigid body.
TEST_F(ProbeTest, RayNamesTheRigidBodysObjectNotTheChildCollider) {
    engine::GameObject& body = world.createObject("cabinet");
    body.setTag("Drawer");
    body.transform().setPosition({0.f, 0.f, 2.f});
    // A kinematic body is not moved by gravity, so the cabinet stays in the line of sight.
    body.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& drawer = body.addComponent<game::Drawer>();
    engine::GameObject& handle = world.createObject("handle", &body);
    handle.setTag("Furniture");
    handle.addComponent<engine::BoxCollider>();
    world.step();
    EXPECT_EQ(slotText(3), "Open");
    // The touch has to reach the drawer by the same route as the text, as the handle has no Drawer
    // of its own.
    tapAndStep(mainArea);
    EXPECT_TRUE(drawer.isOpen);
}

// --- the began-touch rule, on a drawer: each touch that acts flips it once ---

class BeganTouchTest : public ProbeScene {
  protected:
    void SetUp() override {
        ProbeScene::SetUp();
        drawer = &place("Drawer").addComponent<game::Drawer>();
        world.step();
    }
    game::Drawer* drawer = nullptr;
};

TEST_F(BeganTouchTest, HeldFingerActsOnceInTheFrameItLands) {
    const int finger = input->touchDown(mainArea->screenRect().center());
    world.step();
    EXPECT_TRUE(drawer->isOpen);
    // The finger stays down without landing again, so the drawer must keep its state through these
    // frames and through the release below.
    world.stepFrames(10);
    EXPECT_TRUE(drawer->isOpen);
    input->touchUp(finger);
    world.stepFrames(2);
    EXPECT_TRUE(drawer->isOpen);
}

// What counts is where the finger landed. Moving onto the area later is no landing, however long
// it rests there.
TEST_F(BeganTouchTest, FingerThatSlidesInNeverActs) {
    const int finger = input->touchDown({20.f, 20.f});
    world.step();
    input->touchMove(finger, mainArea->screenRect().center());
    world.stepFrames(3);
    EXPECT_FALSE(drawer->isOpen);
}

TEST_F(BeganTouchTest, ThirdFingerLandingInsideActs) {
    input->touchDown({20.f, 20.f});
    // The second finger down is the one inside, so the probe must look past the first finger to
    // open the drawer.
    input->touchDown(mainArea->screenRect().center());
    world.step();
    ASSERT_TRUE(drawer->isOpen);
    // Lets the first two landings grow old while both fingers stay down. The third finger is then
    // the only new one, and its flip shuts the drawer.
    world.step();
    input->touchDown(mainArea->screenRect().center());
    world.step();
    EXPECT_FALSE(drawer->isOpen);
}

// A screen drawn over the HUD (the pause menu, the laptop, a story panel) takes the touches
// that land on it: a tap on it where the action area lies behind does not act on the world.
// The HUD's own widgets over the area (the touch pad, the action button) do not stop it.
TEST_F(BeganTouchTest, AScreenOverTheHudTakesTheTouch) {
    engine::EventSystem::of(world);
    engine::GameObject& hud = world.createObject("Hud");
    // The low order matters: the menu below uses 20 and so is drawn over this canvas.
    hud.addComponent<engine::Canvas>().sortingOrder = 1;
    hud.addComponent<engine::RectTransform>();
    // Moves the action area onto the HUD's canvas, so that the button and the pad count as widgets
    // of the same screen.
    mainArea->transform().setParent(&hud.transform());
    mainArea->gameObject().addComponent<engine::Image>().raycastTarget = true;  // the action button
    engine::GameObject& pad = world.createObject("Pad", &hud);
    auto& padRect = pad.addComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the pad over the whole canvas, so
    // it surely covers the action area.
    padRect.anchorMin = engine::Vec2(0.f);
    padRect.anchorMax = engine::Vec2(1.f);
    padRect.sizeDelta = engine::Vec2(0.f);
    pad.addComponent<engine::PointerEvents>();
    tapAndStep(mainArea);
    ASSERT_TRUE(drawer->isOpen) << "the HUD's own widgets take nothing from the probe";
    world.step();

    engine::GameObject& menu = world.createObject("Menu");
    menu.addComponent<engine::Canvas>().sortingOrder = 20;
    menu.addComponent<engine::RectTransform>();
    engine::GameObject& panel = world.createObject("PausePanel", &menu);
    auto& panelRect = panel.addComponent<engine::RectTransform>();
    // Stretched like the pad, but on the higher canvas. The panel therefore takes the very spot
    // where the first tap opened the drawer.
    panelRect.anchorMin = engine::Vec2(0.f);
    panelRect.anchorMax = engine::Vec2(1.f);
    panelRect.sizeDelta = engine::Vec2(0.f);
    panel.addComponent<engine::Image>().raycastTarget = true;
    tapAndStep(mainArea);
    world.step();
    EXPECT_TRUE(drawer->isOpen) << "a tap on the pause menu closed the drawer behind it";

    // Only the panel is switched off and its canvas stays. The same tap now reaches the area and
    // flips the open drawer shut.
    panel.setActive(false);
    tapAndStep(mainArea);
    EXPECT_FALSE(drawer->isOpen) << "once the menu is gone the action area acts again";
}

// The tap hits another action area and not bare screen, which shows that a drawer listens to the
// main area alone.
TEST_F(BeganTouchTest, TouchOutsideTheAreaDoesNothing) {
    tapAndStep(doorArea);
    EXPECT_FALSE(drawer->isOpen);
}

// --- the collected-disk counter ---

struct DiskCase {
    int language;
    int disks;  // -1: nothing stored
    const char* label;
};
// A failing case is printed by what it asks, not as raw bytes.
void PrintTo(const DiskCase& c, std::ostream* os) {
    *os << testnames::numbers({{"Lang", c.language}, {"Disks", c.disks}});
}

class DiskCounterTest : public ProbeScene, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(DiskCounterTest, ShowsPrefixCountAndTen) {
    const DiskCase& c = GetParam();
    setLanguage(c.language);
    // With -1 the key stays absent, which must read as "0/10" and not as an empty label.
    if (c.disks >= 0) prefs->setInt("Disk", c.disks);
    world.step();
    EXPECT_EQ(diskLabel->text, c.label);
}

// Languages 0 to 4 each appear at least once. The row with 10 also covers a count of two digits,
// "10/10".
INSTANTIATE_TEST_SUITE_P(
    Languages, DiskCounterTest,
    ::testing::Values(DiskCase{0, -1, "Collected Disk 0/10"}, DiskCase{0, 7, "Collected Disk 7/10"},
                      DiskCase{1, 3, "収集されたディスク 3/10"}, DiskCase{2, 10, "收集的磁盘 10/10"},
                      DiskCase{3, 1, "수집한 디스크 1/10"}, DiskCase{4, 2, "Собранный диск 2/10"}),
    [](const auto& i) {
        return testnames::numbers({{"Lang", i.param.language}, {"Disks", i.param.disks}});
    });

// Index 5 is one past the last language tested above. Neither label may change, so the disk count
// stays at 0 although 4 is now stored.
TEST_F(ProbeTest, LanguageOutsideTheTableKeepsEveryLabel) {
    place("Drawer").addComponent<game::Drawer>();
    world.step();
    setLanguage(5);
    prefs->setInt("Disk", 4);
    world.step();
    EXPECT_EQ(diskLabel->text, "Collected Disk 0/10");
    EXPECT_EQ(slotText(3), "Open");
}

// --- delayed hides ---

TEST_F(ProbeTest, CollectedPopUpHidesOneSecondAfterAPickUp) {
    engine::GameObject& disk = place("Collectables");
    disk.addComponent<game::Collectables>().objectID = "disk-hall";
    world.step();
    tapAndStep(mainArea);
    EXPECT_TRUE(probe->Collected->activeSelf());
    world.stepFrames(50);  // 0.83 s at 60 frames a second
    EXPECT_TRUE(probe->Collected->activeSelf());
    // Together with the 50 frames above this makes 62, or 1.03 s, just past the one second.
    world.stepFrames(12);
    EXPECT_FALSE(probe->Collected->activeSelf());
}

// A delayed call finds its method by name at run time. If either name were no longer registered,
// the pop-up or panel would never be hidden.
TEST_F(ProbeTest, HideOperationsAreRegisteredForDelayedCalls) {
    const engine::TypeInfo& type = game::Interact::staticType();
    EXPECT_NE(type.operation("InactiveCollect"), nullptr);
    EXPECT_NE(type.operation("Inactivepanel"), nullptr);
    probe->panelintern->setActive(true);
    probe->invoke("Inactivepanel", 2.f);
    // 119 frames are 1.98 s, just short of the two seconds. The two further frames below make 121,
    // or 2.02 s.
    world.stepFrames(119);
    EXPECT_TRUE(probe->panelintern->activeSelf());
    world.stepFrames(2);
    EXPECT_FALSE(probe->panelintern->activeSelf());
}

}  // namespace
}  // namespace interactiontest

namespace interactiontest {
namespace {

// --- the ray meets only what is there now ---

struct GoneCase {
    const char* name;
    void (*takeAway)(engine::GameObject& drawer, engine::World& world);
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class ProbeGoneTarget : public ProbeScene, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ProbeGoneTarget, ADrawerTakenAwayIsNoLongerOffered) {
    engine::GameObject& drawer = place("Drawer");
    // A checked reference, because the "Destroyed" case frees the component. It has to be tested
    // before isOpen is read.
    const engine::Ref<game::Drawer> component = &drawer.addComponent<game::Drawer>();
    world.step();
    ASSERT_EQ(shownButtons(), "10000");
    GetParam().takeAway(drawer, world);
    world.stepFrames(2);  // a destroyed object goes at the end of the frame
    EXPECT_EQ(shownSlots(), "000000");
    EXPECT_EQ(shownButtons(), "00000");
    tapAndStep(mainArea);
    EXPECT_FALSE(component && component->isOpen) << "a touch acted on what is no longer in view";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProbeGoneTarget,
    ::testing::Values(GoneCase{"Deactivated",
                               [](engine::GameObject& d, engine::World&) { d.setActive(false); }},
                      GoneCase{"ColliderDisabled",
                               [](engine::GameObject& d, engine::World&) {
                                   // The drawer object stays active and keeps its tag, so only the
                                   // disabled collider can hide it from the ray.
                                   d.getComponent<engine::BoxCollider>()->setEnabled(false);
                               }},
                      GoneCase{"WallInFront",
                               [](engine::GameObject&, engine::World& w) {
                                   // The drawer is left untouched behind the wall. The ray must
                                   // report the nearest collider, or the button would still be
                                   // offered.
                                   engine::GameObject& wall = w.createObject("wall");
                                   wall.transform().setPosition({0.f, 0.f, 1.f});
                                   wall.addComponent<engine::BoxCollider>().size = {4.f, 4.f, 0.2f};
                               }},
                      GoneCase{"Destroyed", [](engine::GameObject& d, engine::World& w) { w.destroy(d); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first step proves that the drawer was hit, so a collider kept over the scene change would
// bring "10000" back.
TEST_F(ProbeTest, AfterASceneLoadTheRayMeetsOnlyTheNewScene) {
    place("Drawer").addComponent<game::Drawer>();
    world.step();
    ASSERT_EQ(shownButtons(), "10000");
    world.loadScene(0);  // the same scene again, without the drawer
    world.step();
    tap(mainArea);
    world.step();
    EXPECT_EQ(shownSlots(), "000000");
    EXPECT_EQ(shownButtons(), "00000");
}

}  // namespace
}  // namespace interactiontest
