#pragma once
// The words both settings panels share, written by the panel's own text component.

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/settings/SettingsPanelLabels.h"

namespace game {

/// Registers and writes the labels common to both settings panels.
class SettingsWords {
  public:
    /// Registers the shared labels of a panel class under their scene names.
    template <class Panel>
    static void describeShared(engine::TypeBuilder<Panel>& type) {
        using LabelRef = engine::Ref<engine::Label>;
        type.template field<LabelRef>("settings", &Panel::settings);
        type.template field<LabelRef>("Subtitle", &Panel::Subtitle);
        type.template field<LabelRef>("Graphics", &Panel::Graphics);
        type.template field<LabelRef>("MusicVolume", &Panel::MusicVolume);
        type.template field<LabelRef>("SFXVolume", &Panel::SFXVolume);
        type.template field<LabelRef>("MouseSensitivity", &Panel::MouseSensitivity);
        type.template field<LabelRef>("Gamma", &Panel::Gamma);
        type.template field<LabelRef>("Language", &Panel::Language);
        type.template field<LabelRef>("ReduceFlashing", &Panel::ReduceFlashing);
        type.template field<LabelRef>("LeftHanded", &Panel::LeftHanded);
        type.template field<LabelRef>("FrameRate", &Panel::FrameRate);
        type.template field<LabelRef>("SafeArea", &Panel::SafeArea);
    }

    /// Writes the shared words (all but the sensitivity, whose word differs) in a language.
    static void writeShared(const SettingsPanelLabels& panel, int language) {
        Texts::write(panel.settings.get(), Texts::SettingsTitle, language);
        Texts::write(panel.Subtitle.get(), Texts::SettingsSubtitle, language);
        Texts::write(panel.Graphics.get(), Texts::SettingsGraphics, language);
        Texts::write(panel.MusicVolume.get(), Texts::SettingsMusicVolume, language);
        Texts::write(panel.SFXVolume.get(), Texts::SettingsSfxVolume, language);
        Texts::write(panel.Gamma.get(), Texts::SettingsGamma, language);
        Texts::write(panel.Language.get(), Texts::SettingsLanguage, language);
        Texts::write(panel.ReduceFlashing.get(), Texts::SettingsReduceFlashing, language);
        Texts::write(panel.LeftHanded.get(), Texts::SettingsLeftHanded, language);
        Texts::write(panel.FrameRate.get(), Texts::SettingsFrameRate, language);
        Texts::write(panel.SafeArea.get(), Texts::SettingsSafeArea, language);
    }
};

}  // namespace game
