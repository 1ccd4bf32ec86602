// The in-game update: which offer shows, the bar filling at five per second of game time,
// what a completed install marks, and an install carried across a scene load.

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/settings/Datamanager.h"
#include "game/settings/Exportingprogress.h"
#include "game/state/StoryData.h"
#include "tests/game/settings/SettingsWorld.h"

namespace {

using game::Datamanager;
using game::Exportingprogress;

// Each test drives one installer and reads the outcome in three places: the offers' active flags,
// the static update state and the prefs keys. Datamanager sits in the same scene because it is the
// component that carries Done and newupdates into Updt and SourceUpdate.
class UpdateTest : public settingstest::SettingsWorld {
  protected:
    // Returns a builder instead of building at once, so one description can serve several loads. A
    // run of the builder creates new objects and points installer at the new component.
    Build homeWithOffer(float progressmax = 20.f) {
        return [this, progressmax](engine::World& w) {
            w.createObject("holder").addComponent<Datamanager>();
            installer = &w.createObject("install").addComponent<Exportingprogress>();
            installer->progressmax = progressmax;
            installer->progress = w.createObject("bar panel").ref();
            auto& bar = w.createObject("bar");
            installer->progressimage = &bar.addComponent<engine::Image>();
            installer->progressimage->setFillAmount(0.f);
            for (const char* name : {"update offer", "second offer"}) {
                auto& offer = w.createObject(name);
                // The buttons start disabled, so finding one interactable later proves that the
                // installer enabled it.
                offer.addComponent<engine::Button>().interactable = false;
                // Push order fixes the indices: 0 is the update offer, 1 the second offer.
                // shown(), button() and Clicks() all count on that order.
                installer->apk.push_back(offer.ref());
            }
        };
    }
    bool shown(size_t offer) const { return installer->apk[offer]->activeSelf(); }
    bool barShown() const { return installer->progress->activeSelf(); }
    engine::Button& button(size_t offer) const {
        return *installer->apk[offer]->getComponent<engine::Button>();
    }

    // Belongs to the scene's object, so it must be set again after a scene load before a test
    // reads through it.
    Exportingprogress* installer = nullptr;
};

struct OfferCase {
    const char* name;
    int apk, updt;
    bool update, second;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class OfferByStore : public UpdateTest, public ::testing::WithParamInterface<OfferCase> {};

// The button check uses offer 0 in every case, including those where the offer is hidden: being
// enabled does not depend on being shown.
TEST_P(OfferByStore, ShowsTheOfferThatApkNames) {
    const OfferCase& c = GetParam();
    prefs->setInt("APK", c.apk);
    prefs->setInt("Updt", c.updt);
    start(homeWithOffer(), 3);
    EXPECT_TRUE(engine::Log::contains(std::to_string(c.updt)));
    EXPECT_EQ(shown(0), c.update);
    EXPECT_EQ(shown(1), c.second);
    EXPECT_FALSE(barShown());
    EXPECT_TRUE(button(0).interactable);
}

// Updt matters to the update offer: APK 1 shows it with Updt 0 and hides it with Updt 1. APK 5
// names no offer, so both objects stay active as the scene created them.
INSTANTIATE_TEST_SUITE_P(Cases, OfferByStore,
                         ::testing::Values(OfferCase{"none", 0, 0, false, false},
                                           OfferCase{"updateOffered", 1, 0, true, false},
                                           OfferCase{"updateInstalled", 1, 1, false, false},
                                           OfferCase{"secondOffer", 2, 0, false, true},
                                           OfferCase{"unknownLeavesTheScene", 5, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateTest, StageFiveOpensTheOfferAndTheInstallTakesProgressmaxOverFiveSeconds) {
    prefs->setInt("Progressing", 5);
    // The holder loads before StoryData opens the offer; the installer reads the stored
    // offer, so the button shows from the next scene on.
    const Build home = [this](engine::World& w) {
        // StoryData is added after the holder and the installer, so the offer it opens at stage 5
        // comes too late for this installer.
        homeWithOffer(20.f)(w);
        w.createObject("story").addComponent<game::StoryData>();
    };
    start(home, 3);
    EXPECT_FALSE(shown(0));
    // Opening the offer changes only a field; this frame lets Datamanager write it to APK.
    world->step();
    EXPECT_EQ(prefs->getInt("APK", 0), 1);
    start(home, 3);
    ASSERT_TRUE(shown(0));
    installer->Clicks(0);
    EXPECT_FALSE(button(0).interactable);
    world->stepFrames(60 * 2);  // two seconds: 10 of 20
    EXPECT_TRUE(barShown());
    EXPECT_NEAR(installer->progressimage->fillAmount, 0.5f, 1e-3f);
    EXPECT_EQ(Datamanager::Done, 0);
    // 239 frames in all: 239 / 60 * 5 is about 19.92, just short of 20.
    world->stepFrames(60 * 2 - 1);
    EXPECT_TRUE(Exportingprogress::isUpdating);
    // Frame 240 reaches 20 on paper; frame 241 leaves room for rounding in the summed frame times.
    world->stepFrames(2);  // four seconds have passed
    EXPECT_FALSE(Exportingprogress::isUpdating);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(shown(0));
    // Gives Datamanager a full pass after the completion, whichever of the last two frames it fell
    // in, so both keys are stored.
    world->step();
    EXPECT_EQ(prefs->getInt("Updt", 0), 1);
    EXPECT_EQ(prefs->getInt("SourceUpdate", 0), 1);
    // A second press after the install completes ends the new one in its first frame.
    installer->Clicks(0);
    world->step();
    EXPECT_FALSE(Exportingprogress::isUpdating);
}

// A maximum of 5 fills in one second, so 61 frames finish it with one to spare. Finishing this
// offer still stores Updt 1; what stays 0 is SourceUpdate, which the update offer sets to 1.
TEST_F(UpdateTest, SecondOfferCompletesWithoutMarkingTheUpdateInstalled) {
    prefs->setInt("APK", 2);
    start(homeWithOffer(5.f), 3);
    installer->Clicks(1);
    EXPECT_FALSE(button(1).interactable);
    EXPECT_TRUE(button(0).interactable);
    world->stepFrames(61);
    world->step();
    EXPECT_EQ(prefs->getInt("Updt", 0), 1);
    EXPECT_EQ(prefs->getInt("SourceUpdate", 0), 0);
}

TEST_F(UpdateTest, PausedInstallStandsStill) {
    prefs->setInt("APK", 1);
    start(homeWithOffer(), 3);
    installer->Clicks(0);
    world->stepFrames(30);
    // 30 frames have added about 2.5 of 20, so the install is stopped midway, neither empty nor
    // complete.
    const float before = installer->progressfloat;
    world->time().timeScale = 0.f;
    world->stepFrames(120);
    // Exact equality holds for a float here because a time scale of 0 adds nothing at all, not
    // merely a small amount.
    EXPECT_EQ(installer->progressfloat, before);
}

// isUpdating is static and outlives the scene, while progressfloat belongs to one installer. The
// next installer therefore takes up the running install but not the 5 already filled.
TEST_F(UpdateTest, LeavingTheSceneDuringAnInstallContinuesInTheNextFromItsOwnProgress) {
    prefs->setInt("APK", 1);
    start(homeWithOffer(20.f), 3);
    setScene(4, [](engine::World& w) { w.createObject("no installer here"); });
    setScene(3, homeWithOffer(20.f));
    installer->Clicks(0);
    world->stepFrames(60);  // 5 of 20
    world->loadScene(4);
    // Ten seconds would add 50, well over the maximum of 20, so Done staying 0 shows that the
    // install needs an installer in the scene to advance.
    world->stepFrames(60 * 10);  // no installer: nothing fills
    EXPECT_TRUE(Exportingprogress::isUpdating);
    EXPECT_EQ(Datamanager::Done, 0);
    world->loadScene(3);
    world->step();
    // The load replaced the scene's objects, so the checks below must go through the new
    // installer.
    installer = world->findFirst<Exportingprogress>();
    EXPECT_TRUE(shown(0));  // the offer is still open: nothing is installed yet
    world->step();
    EXPECT_TRUE(barShown());
    world->stepFrames(60 * 4);  // a fresh bar from 0: four more seconds
    EXPECT_FALSE(Exportingprogress::isUpdating);
    EXPECT_EQ(Datamanager::Done, 1);
}

}  // namespace
