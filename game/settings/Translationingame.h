#pragma once
// The in-game settings panel's words, following the language button every frame.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Label;
}

namespace game {

/// Writes its panel's labels in the language of Datasettings every frame, also while paused.
class Translationingame : public engine::Component {
    NW_COMPONENT(Translationingame)
  public:
    engine::Ref<engine::Label> settings;
    engine::Ref<engine::Label> Subtitle;
    engine::Ref<engine::Label> Graphics;
    engine::Ref<engine::Label> MusicVolume;
    engine::Ref<engine::Label> SFXVolume;
    engine::Ref<engine::Label> MouseSensitivity;
    engine::Ref<engine::Label> Gamma;
    /// Resume.
    engine::Ref<engine::Label> Resume;
    /// Go to main menu.
    engine::Ref<engine::Label> Gotomainmenu;
    /// Names the current language.
    engine::Ref<engine::Label> Language;
    /// Headings of the comfort settings.
    engine::Ref<engine::Label> ReduceFlashing;
    engine::Ref<engine::Label> LeftHanded;
    engine::Ref<engine::Label> FrameRate;
    engine::Ref<engine::Label> SafeArea;

    /// Relabels the panel; a language index outside 0 to 4 changes nothing.
    void update() override;
};

}  // namespace game
