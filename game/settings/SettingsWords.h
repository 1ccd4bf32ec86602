#pragma once
// The words both settings panels share, written by the panel's own text component.

#include "engine/ui/Label.h"
#include "game/Texts.h"

namespace game {

/// Writes the words common to both settings panels into a panel's labels of the same names.
class SettingsWords {
  public:
    template <class Panel>
    static void writeShared(const Panel& panel, int language) {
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
