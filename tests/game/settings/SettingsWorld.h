/*
 * Gives the settings tests an application that can be stopped and started again while its stored
 * preferences live on. A test passes a builder to start, which drops the old world, makes a new
 * one on the same store, registers the scenes and enters the chosen one. The builder from panel
 * creates the settings component with its mixers, volume, sliders and labels, and leaves pointers
 * to them in ui. A new start replaces those objects, so pointers kept from before it must not be
 * used afterwards.
 */
#pragma once
// Shared set-up of the settings tests: a World that can be restarted on the same store (an
// application restart), and a settings panel built in code with its sliders bound to the
// setters the way the scenes bind them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/settings/Datasettings.h"

namespace settingstest {

/// Builds a slider with a range and an editor value, its value-changed event bound to op.
inline engine::Slider& boundSlider(engine::World& w, engine::Component& target, const char* op, float min,
                                   float max, float value) {
    auto& slider = w.createObject(std::string("slider ") + op).addComponent<engine::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    // Written to the field before the binding is attached, so building a slider does not call the
    // setter and nothing is stored yet.
    slider.value = value;
    engine::Binding binding;
    binding.target = &target;
    // The setter is looked up by its registered name, so op has to match a name that the target's
    // type has registered.
    binding.operation = target.typeInfo()->operation(op);
    // Passes the slider's new value to the setter as its argument.
    binding.useEventValue = true;
    slider.onValueChanged.push_back(binding);
    return slider;
}

/// The pieces of a settings panel a test looks at.
struct Panel {
    // The plain pointers refer to objects that the world owns, so they are good until the next
    // start; the shared pointers keep their mixers and colour adjustment alive by themselves.
    game::Datasettings* settings = nullptr;
    engine::FirstPersonController* controller = nullptr;
    std::shared_ptr<engine::AudioMixer> sfx, music;
    std::shared_ptr<engine::ColorAdjustments> colour;
    engine::Slider *sense = nullptr, *musicSlider = nullptr, *sfxSlider = nullptr, *gamma = nullptr;
    engine::Slider* safeArea = nullptr;
    engine::Label *graphics = nullptr, *flashing = nullptr, *subtitle = nullptr, *hand = nullptr,
                  *frameRate = nullptr;
};

class SettingsWorld : public ::testing::Test {
  protected:
    using Build = std::function<void(engine::World&)>;

    // Tests look for lines in the log, so what an earlier test left there has to go.
    void SetUp() override { engine::Log::clear(); }
    void TearDown() override { world.reset(); }

    /// Starts (or restarts) the application at a scene built by build.
    void start(Build build, int index = 1) {
        // The old world is destroyed before the new one exists, as in a real restart, so the two
        // do not overlap on the shared store.
        world.reset();
        world = std::make_unique<engine::World>(prefs.get());
        // Every index first gets an empty scene, so a test can load another one, such as the main
        // menu at 10, without building it.
        for (int i = 0; i < engine::SceneRegistry::kSceneCount; ++i) setScene(i, [](engine::World&) {});
        // Comes after the loop, which would otherwise replace this scene with an empty one.
        setScene(index, std::move(build));
        world->startAt(index);
    }
    void setScene(int index, Build build) {
        // The builder is copied into the scene's loader, so it can run again whenever that scene
        // is loaded.
        world->scenes().set(index, "scene " + std::to_string(index), [build](engine::World& w, std::string&) {
            build(w);
            return true;
        });
    }

    /// A settings panel; with colour false its volume has no colour adjustment.
    Build panel(bool colour = true) {
        // Captures the fixture itself, so the builder must not be used after the test has ended.
        return [this, colour](engine::World& w) {
            Panel p;
            auto& ds = w.createObject("settings").addComponent<game::Datasettings>();
            p.settings = &ds;
            p.controller = &w.createObject("player").addComponent<engine::FirstPersonController>();
            p.sfx = std::make_shared<engine::AudioMixer>();
            p.sfx->parameters = {"Sfx"};
            p.music = std::make_shared<engine::AudioMixer>();
            p.music->parameters = {"Musics"};
            ds.audioMixer = p.sfx;
            ds.musicmixer = p.music;
            auto& volume = w.createObject("volume").addComponent<engine::Volume>();
            volume.profile = std::make_shared<engine::VolumeProfile>();
            if (colour) volume.profile->colorAdjustments = std::make_shared<engine::ColorAdjustments>();
            // Null when colour is false, so a test on such a panel must not read through it.
            p.colour = volume.profile->colorAdjustments;
            ds.volume = &volume;
            p.sense = &boundSlider(w, ds, "SetSensitivity", 0.5f, 5.f, 1.f);
            p.musicSlider = &boundSlider(w, ds, "SetMusic", -80.f, 0.f, -10.f);
            p.sfxSlider = &boundSlider(w, ds, "Setvolume", -80.f, 0.f, -10.f);
            p.gamma = &boundSlider(w, ds, "SetExpose", -2.f, 2.f, 0.5f);
            p.safeArea = &boundSlider(w, ds, "SetSafearea", 0.f, 5.f, 0.f);
            ds.sensitiveslider = p.sense;
            ds.musicslider = p.musicSlider;
            ds.sfxslider = p.sfxSlider;
            ds.gammaSlider = p.gamma;
            ds.safeareaslider = p.safeArea;
            const auto label = [&w](const char* name) {
                return &w.createObject(name).addComponent<engine::Label>();
            };
            ds.graphics = p.graphics = label("graphics");
            ds.flashinglabel = p.flashing = label("flashing");
            ds.subtitlelabel = p.subtitle = label("subtitle");
            ds.handlabel = p.hand = label("hand");
            ds.frameratelabel = p.frameRate = label("frameRate");
            // Copied once everything is in place; a later run of the builder overwrites it with
            // the pointers of the new panel.
            ui = p;
        };
    }

    // The fallback of -999 lies outside the slider ranges above, so a key that was not stored
    // stands out from one stored as 0.
    float storedFloat(const char* key) const { return prefs->getFloat(key, -999.f); }
    int storedInt(const char* key) const { return prefs->getInt(key, -999); }

    // Declared before world because members are destroyed in reverse order, and the world holds a
    // plain pointer to the store.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;
    Panel ui;
};

}  // namespace settingstest
