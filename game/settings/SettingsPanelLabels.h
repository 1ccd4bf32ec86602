#pragma once
// The labels both settings panels have, under the same names.

#include "engine/core/Handle.h"

namespace engine {
class Label;
}

namespace game {

/// Labels common to the settings panel before a new game and the in-game one.
struct SettingsPanelLabels {
    engine::Ref<engine::Label> settings;
    engine::Ref<engine::Label> Subtitle;
    engine::Ref<engine::Label> Graphics;
    engine::Ref<engine::Label> MusicVolume;
    engine::Ref<engine::Label> SFXVolume;
    engine::Ref<engine::Label> MouseSensitivity;
    engine::Ref<engine::Label> Gamma;
    /// Names the current language.
    engine::Ref<engine::Label> Language;
    /// Headings of the comfort settings.
    engine::Ref<engine::Label> ReduceFlashing;
    engine::Ref<engine::Label> LeftHanded;
    engine::Ref<engine::Label> FrameRate;
    engine::Ref<engine::Label> SafeArea;
};

}  // namespace game
