// Settings loaded, applied and stored: the sliders through their bindings, gamma, the
// language and graphics cycles with their wraps, and the comfort settings.

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsEntry.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/DigitalGlitch.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenComfort.h"
#include "engine/ui/ScreenLayout.h"
#include "game/settings/SubtitleSize.h"
#include "game/state/Store.h"
#include "tests/TestNames.h"
#include "tests/game/settings/SettingsWorld.h"

namespace {

using game::Datasettings;

class DatasettingsTest : public settingstest::SettingsWorld {
  protected:
    int quality() const { return engine::QualitySettings::of(*world).qualityLevel(); }
    // Returns -999 if getFloat leaves v alone, a value outside the -80 to 0 range of the volume
    // sliders, so a missing parameter cannot pass for a real level.
    float mixer(const std::shared_ptr<engine::AudioMixer>& m, const char* name) const {
        float v = -999.f;
        m->getFloat(name, v);
        return v;
    }
};

// Nothing is stored beforehand, so the values come from the defaults and from the sliders' ranges
// in the shared panel.
TEST_F(DatasettingsTest, FreshInstallationDefaults) {
    start(panel());
    world->step();
    EXPECT_EQ(Datasettings::Language, 0);
    EXPECT_EQ(storedInt("Lang"), 0);
    EXPECT_EQ(ui.graphics->text, "HIGH");
    EXPECT_EQ(quality(), 5);
    // The float sliders take 0 clamped into their ranges, and their bindings pass it on.
    EXPECT_FLOAT_EQ(ui.sense->value, 0.5f);
    // Zero lies below the slider's range of 0.5 to 5, so it is raised to 0.5, and the bound setter
    // stores that value rather than the 0.
    EXPECT_FLOAT_EQ(storedFloat("Sense"), 0.5f);
    EXPECT_FLOAT_EQ(ui.controller->RotationSpeed, 0.5f);  // the scene's controller, found
    // Zero is the top of the range of -80 to 0, so it is kept as it is and replaces the editor
    // value of -10.
    EXPECT_FLOAT_EQ(ui.musicSlider->value, 0.f);
    EXPECT_FLOAT_EQ(mixer(ui.music, "Musics"), 0.f);
    EXPECT_FLOAT_EQ(storedFloat("musics"), 0.f);
    EXPECT_FLOAT_EQ(mixer(ui.sfx, "Sfx"), 0.f);
    EXPECT_FLOAT_EQ(storedFloat("SFX"), 0.f);
    // Gamma stays at the slider's editor value, applied and stored.
    EXPECT_FLOAT_EQ(ui.gamma->value, 0.5f);
    EXPECT_FLOAT_EQ(ui.colour->postExposure, 0.5f);
    EXPECT_FLOAT_EQ(storedFloat("Gamma"), 0.5f);
    // The comfort settings: every one off or at its middle.
    EXPECT_EQ(ui.flashing->text, "OFF");
    EXPECT_EQ(ui.subtitle->text, "MEDIUM");
    EXPECT_EQ(ui.hand->text, "OFF");
    EXPECT_EQ(ui.frameRate->text, "60 FPS");
    EXPECT_FALSE(engine::ScreenComfort::of(*world).reduceFlashing);
    EXPECT_FALSE(engine::ScreenLayout::of(*world).mirrored);
    EXPECT_EQ(engine::ScreenLayout::of(*world).safeArea(), 0.f);
    EXPECT_EQ(world->time().targetFrameRate, 60);
    // Unlike the language and the float settings above, the comfort defaults are shown and applied
    // without being written to the store.
    for (const char* key : {"Noflash", "Subsize", "Lefthand", "Fpscap", "Safearea"})
        EXPECT_FALSE(prefs->hasKey(key)) << key;
}

TEST_F(DatasettingsTest, GammaIsWrittenToTheFileAtOnce) {
    const std::string path = (std::filesystem::temp_directory_path() / "nw-gamma-test.db").string();
    std::filesystem::remove(path);
    // The store is replaced while no world exists yet, since start hands the world a plain pointer
    // to it.
    prefs = engine::Prefs::open(path, std::chrono::hours(1));  // the background writer never runs
    start(panel());
    // Read the file itself: no frame has ended and nothing else flushed.
    const auto gammaOnDisk = [&path]() -> float {
        std::vector<engine::PrefsEntry> onDisk;
        std::string error;
        // EXPECT_TRUE is needed here because the ASSERT macros return without a value, which a
        // lambda returning float does not allow.
        EXPECT_TRUE(engine::Prefs::read(path, onDisk, error)) << error;
        for (const auto& e : onDisk)
            if (e.key == "Gamma") return e.value.floatValue;
        // Stands for a missing key; the gamma slider runs from -2 to 2, so no real setting can
        // equal it.
        return -999.f;
    };
    // The editor value of 0.5 is already in the file, because loading the panel applies and stores
    // gamma even when no key exists.
    EXPECT_FLOAT_EQ(gammaOnDisk(), 0.5f);
    ui.gamma->setValue(-1.25f);
    EXPECT_FLOAT_EQ(gammaOnDisk(), -1.25f);
    // The world goes first because it was built on a pointer to the store, and the file is removed
    // last, once the store object is gone too.
    world.reset();
    prefs.reset();
    std::filesystem::remove(path);
}

TEST_F(DatasettingsTest, StoredSettingsReachTheMixersAndTheExposureAfterARestart) {
    start(panel());
    ui.sense->setValue(2.5f);
    ui.musicSlider->setValue(-20.f);
    ui.sfxSlider->setValue(-5.f);
    ui.gamma->setValue(1.2f);
    world->step();
    start(panel());  // a fresh application on the same store
    // The builder has filled ui anew, so these checks read the second world's sliders, controller
    // and mixers, which began at the editor values and not at the ones set above.
    EXPECT_FLOAT_EQ(ui.sense->value, 2.5f);
    EXPECT_FLOAT_EQ(ui.controller->RotationSpeed, 2.5f);
    EXPECT_FLOAT_EQ(mixer(ui.music, "Musics"), -20.f);
    EXPECT_FLOAT_EQ(mixer(ui.sfx, "Sfx"), -5.f);
    EXPECT_FLOAT_EQ(ui.gamma->value, 1.2f);
    EXPECT_FLOAT_EQ(ui.colour->postExposure, 1.2f);
    // The key names are not the mixer parameter names.
    EXPECT_FLOAT_EQ(storedFloat("musics"), -20.f);
    EXPECT_FLOAT_EQ(storedFloat("SFX"), -5.f);
}

// Without a colour adjustment gamma is neither loaded nor stored: the slider keeps its editor
// value of 0.5, and the stored 1.5 is not overwritten by it.
TEST_F(DatasettingsTest, GammaIsLeftAloneWithoutAColourAdjustment) {
    prefs->setFloat("Gamma", 1.5f);
    start(panel(false));
    world->step();
    EXPECT_FLOAT_EQ(ui.gamma->value, 0.5f);
    EXPECT_FLOAT_EQ(storedFloat("Gamma"), 1.5f);
    // With the key gone, a start must not create it either, in contrast to the panel that has a
    // colour adjustment, which stores 0.5.
    prefs->deleteAll();
    start(panel(false));
    EXPECT_FALSE(prefs->hasKey("Gamma"));
}

TEST_F(DatasettingsTest, LanguageButtonCyclesFiveLanguagesAndWrapsAfterStoring) {
    start(panel());
    world->step();
    const std::vector<std::string> high{"HIGH", "非常に高い", "高", "높음", "ВЫСОКИЙ"};
    // The frame after a press stores the index and only then wraps it: the fifth press leaves 5 in
    // the store while Language is already 0, and the next frame stores the 0.
    for (int press = 1; press <= 5; ++press) {
        ui.settings->Mainlanguage();
        world->step();
        EXPECT_EQ(storedInt("Lang"), press);  // stored before the wrap
        // There is no word for index 5, so the label is left unchecked in the frame of the wrap.
        if (press < 5) {
            EXPECT_EQ(ui.graphics->text, high[static_cast<size_t>(press)]);
        }
    }
    EXPECT_EQ(Datasettings::Language, 0);
    world->step();
    EXPECT_EQ(storedInt("Lang"), 0);
    EXPECT_EQ(ui.graphics->text, "HIGH");
}

TEST_F(DatasettingsTest, GraphicsButtonCyclesHighMediumLowAndLogsEachLevel) {
    prefs->setInt("Lang", 4);
    start(panel());
    world->step();
    // The log shows the index before the press and the label the one after it: from 0 the button
    // logs "0" and goes to medium, which is quality level 3.
    struct Step {
        const char* log;
        const char* label;
        int quality;
    };
    for (const Step& s : {Step{"0", "СРЕДНИЙ", 3}, Step{"1", "НИЗКИЙ", 0}, Step{"2", "ВЫСОКИЙ", 5}}) {
        // Emptied before each press, so that a digit logged by an earlier press cannot satisfy the
        // check.
        engine::Log::clear();
        ui.settings->MainGraphics();
        EXPECT_TRUE(engine::Log::contains(s.log));
        world->step();
        world->step();  // the third press stores 3 first, then wraps
        EXPECT_EQ(ui.graphics->text, s.label);
        EXPECT_EQ(quality(), s.quality);
    }
    EXPECT_EQ(storedInt("Graph"), 0);
}

class StoredGraphOutOfRange : public DatasettingsTest, public ::testing::WithParamInterface<int> {};

// The first frame finds no level for the stored index and sets it back to 0 without touching
// quality or label; the second frame then stores 0 and applies high, which is quality level 5.
TEST_P(StoredGraphOutOfRange, SelectsNoLevelForAFrameThenHigh) {
    prefs->setInt("Graph", GetParam());
    start(panel());
    // Level 2 is none of the levels the graphics button selects, which are 5, 3 and 0, so a level
    // applied in the first frame would show. The label's text serves the same purpose.
    engine::QualitySettings::of(*world).setQualityLevel(2);
    ui.graphics->text = "as authored";
    world->step();
    EXPECT_EQ(quality(), 2);
    EXPECT_EQ(ui.graphics->text, "as authored");
    EXPECT_EQ(Datasettings::graphicsindex, 0);
    world->step();
    EXPECT_EQ(storedInt("Graph"), 0);
    EXPECT_EQ(quality(), 5);
    EXPECT_EQ(ui.graphics->text, "HIGH");
}

// These cover the value just past the last index, one far beyond it and a negative one.
INSTANTIATE_TEST_SUITE_P(Values, StoredGraphOutOfRange, ::testing::Values(3, 7, -1),
                         [](const auto& i) { return testnames::number("Graph", i.param); });

TEST_F(DatasettingsTest, ComfortSettingsAreStoredAppliedAndRestored) {
    start(panel());
    ui.settings->Reduceflashing();
    ui.settings->Subtitlesize();  // medium to large
    ui.settings->Lefthanded();
    ui.settings->Framerate();
    ui.safeArea->setValue(3.f);
    world->step();
    // The first pass checks the running panel and the second one the panel after a restart. The
    // start at the end of the second pass leaves a live world for the erase that follows.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        EXPECT_EQ(ui.flashing->text, "ON");
        EXPECT_EQ(ui.subtitle->text, "LARGE");
        EXPECT_EQ(ui.hand->text, "ON");
        EXPECT_EQ(ui.frameRate->text, "30 FPS");
        EXPECT_FLOAT_EQ(ui.safeArea->value, 3.f);
        EXPECT_TRUE(engine::ScreenComfort::of(*world).reduceFlashing);
        EXPECT_TRUE(engine::ScreenLayout::of(*world).mirrored);
        // The slider counts in hundredths of the screen layout's value, so 3 becomes 0.03.
        EXPECT_FLOAT_EQ(engine::ScreenLayout::of(*world).safeArea(), 0.03f);
        EXPECT_EQ(world->time().targetFrameRate, 30);
        start(panel());
        world->step();
    }
    // A new game erases them with the rest: the next panel starts from the defaults.
    game::Store::eraseForNewGame(*world);
    start(panel());
    world->step();
    EXPECT_EQ(ui.flashing->text, "OFF");
    EXPECT_EQ(ui.subtitle->text, "MEDIUM");
    EXPECT_EQ(world->time().targetFrameRate, 60);
    EXPECT_FALSE(engine::ScreenLayout::of(*world).mirrored);
    EXPECT_EQ(engine::ScreenLayout::of(*world).safeArea(), 0.f);
}

// Integers outside the known choices fall back to the default, so size 9 reads as medium and 45
// frames as 60, while the float is clamped to the nearer end of its range: 50 becomes 5, applied
// as 0.05.
TEST_F(DatasettingsTest, DamagedComfortValuesReadAsSafeOnes) {
    prefs->setInt("Noflash", 7);
    prefs->setInt("Subsize", 9);
    prefs->setInt("Fpscap", 45);
    prefs->setFloat("Safearea", 50.f);
    start(panel());
    world->step();
    EXPECT_EQ(ui.flashing->text, "OFF");
    EXPECT_EQ(ui.subtitle->text, "MEDIUM");
    EXPECT_EQ(world->time().targetFrameRate, 60);
    EXPECT_FLOAT_EQ(engine::ScreenLayout::of(*world).safeArea(), 0.05f);
    EXPECT_FLOAT_EQ(storedFloat("Safearea"), 5.f);  // the slider clamped it and stored it back
}

TEST_F(DatasettingsTest, ReducedFlashingHoldsTheGlitchOffAndDampsTheShake) {
    start(panel());
    engine::DigitalGlitch glitch;
    glitch.intensity = 0.1f;  // what a near ghost sets
    engine::CameraNoise& noise = world->createObject("vcam").addComponent<engine::CameraNoise>();
    noise.amplitudeGain = 2.f;
    // Held by reference, so the button's change is seen through it at once, without a frame in
    // between.
    const engine::ScreenComfort& comfort = engine::ScreenComfort::of(*world);
    EXPECT_FLOAT_EQ(comfort.glitchIntensity(glitch), 0.1f);
    EXPECT_FLOAT_EQ(comfort.shakeGain(noise), 2.f);
    // Both shake offsets are taken at the same time value of 1.3, so that they differ by the
    // damping factor alone and not by the movement of the noise.
    const float fullShake = glm::length(comfort.shakeOffset(noise, 1.3));
    ui.settings->Reduceflashing();
    EXPECT_FLOAT_EQ(comfort.glitchIntensity(glitch), 0.f);
    // Less than 0.5 out of a gain of 2 means that under a quarter of the shake is left.
    EXPECT_LT(comfort.shakeGain(noise), 0.5f);
    EXPECT_NEAR(glm::length(comfort.shakeOffset(noise, 1.3)),
                fullShake * engine::ScreenComfort::kReducedShake, 1e-6f);
    EXPECT_FLOAT_EQ(glitch.intensity, 0.1f);  // the game's own value is untouched
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 2.f);
}

TEST_F(DatasettingsTest, SubtitleSizeScalesSubtitleLabelsFromTheirAuthoredSize) {
    engine::Label* subtitle = nullptr;
    start([&](engine::World& w) {
        // Runs the panel's builder in this same world, so the size button and the subtitle label
        // work on shared settings.
        panel()(w);
        auto& o = w.createObject("subtitle text");
        subtitle = &o.addComponent<engine::Label>();
        subtitle->fontSize = 40.f;
        o.addComponent<game::SubtitleSize>();
    });
    std::vector<float> sizes;
    // The size is recorded before each press, so the first entry is the untouched medium size and
    // the fourth press is not followed by a frame.
    for (int press = 0; press < 4; ++press) {
        world->step();
        sizes.push_back(subtitle->fontSize);
        ui.settings->Subtitlesize();
    }
    // Sizes are worked out from the authored 40 and not from the previous size; otherwise the
    // round would drift instead of coming back to 40.
    EXPECT_EQ(sizes, (std::vector<float>{40.f, 54.f, 30.f, 40.f}));  // medium, large, small, medium
    // The fourth press went from medium to large, whose index is 2, and the press itself stored
    // it.
    EXPECT_EQ(storedInt("Subsize"), 2);
}

}  // namespace
