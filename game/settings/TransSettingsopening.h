#pragma once
// The words of the settings panel shown before a new game, following the language button every frame.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Label;
}

namespace game {

/// Writes its panel's labels in the language of Datasettings every frame, also while paused.
class TransSettingsopening : public engine::Component {
    NW_COMPONENT(TransSettingsopening)
  public:
    engine::Ref<engine::Label> settings;
    engine::Ref<engine::Label> Subtitle;
    engine::Ref<engine::Label> Graphics;
    engine::Ref<engine::Label> MusicVolume;
    engine::Ref<engine::Label> SFXVolume;
    engine::Ref<engine::Label> MouseSensitivity;
    engine::Ref<engine::Label> Gamma;
    /// Leave the panel.
    engine::Ref<engine::Label> Exit;
    /// Go on into the game.
    engine::Ref<engine::Label> Enterdone;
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
