#include "game/settings/TransSettingsopening.h"

#include "game/settings/Datasettings.h"
#include "game/settings/SettingsWords.h"

namespace game {

NW_REGISTER(TransSettingsopening) {
    type.field("settings", &TransSettingsopening::settings);
    type.field("Subtitle", &TransSettingsopening::Subtitle);
    type.field("Graphics", &TransSettingsopening::Graphics);
    type.field("MusicVolume", &TransSettingsopening::MusicVolume);
    type.field("SFXVolume", &TransSettingsopening::SFXVolume);
    type.field("MouseSensitivity", &TransSettingsopening::MouseSensitivity);
    type.field("Gamma", &TransSettingsopening::Gamma);
    type.field("Exit", &TransSettingsopening::Exit);
    type.field("Enterdone", &TransSettingsopening::Enterdone);
    type.field("Language", &TransSettingsopening::Language);
    type.field("ReduceFlashing", &TransSettingsopening::ReduceFlashing);
    type.field("LeftHanded", &TransSettingsopening::LeftHanded);
    type.field("FrameRate", &TransSettingsopening::FrameRate);
    type.field("SafeArea", &TransSettingsopening::SafeArea);
}

void TransSettingsopening::update() {
    const int language = Datasettings::Language;
    SettingsWords::writeShared(*this, language);
    Texts::write(MouseSensitivity.get(), Texts::SettingsSensitivity, language);
    Texts::write(Exit.get(), Texts::SettingsExit, language);
    Texts::write(Enterdone.get(), Texts::SettingsEnterDone, language);
}

}  // namespace game
