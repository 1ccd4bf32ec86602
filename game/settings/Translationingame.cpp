#include "game/settings/Translationingame.h"

#include "game/settings/Datasettings.h"
#include "game/settings/SettingsWords.h"

namespace game {

NW_REGISTER(Translationingame) {
    type.field("settings", &Translationingame::settings);
    type.field("Subtitle", &Translationingame::Subtitle);
    type.field("Graphics", &Translationingame::Graphics);
    type.field("MusicVolume", &Translationingame::MusicVolume);
    type.field("SFXVolume", &Translationingame::SFXVolume);
    type.field("MouseSensitivity", &Translationingame::MouseSensitivity);
    type.field("Gamma", &Translationingame::Gamma);
    type.field("Resume", &Translationingame::Resume);
    type.field("Gotomainmenu", &Translationingame::Gotomainmenu);
    type.field("Language", &Translationingame::Language);
    type.field("ReduceFlashing", &Translationingame::ReduceFlashing);
    type.field("LeftHanded", &Translationingame::LeftHanded);
    type.field("FrameRate", &Translationingame::FrameRate);
    type.field("SafeArea", &Translationingame::SafeArea);
}

void Translationingame::update() {
    const int language = Datasettings::Language;
    SettingsWords::writeShared(*this, language);
    Texts::write(MouseSensitivity.get(), Texts::SettingsMouseSensitivity, language);
    Texts::write(Resume.get(), Texts::SettingsResume, language);
    Texts::write(Gotomainmenu.get(), Texts::SettingsGoToMainMenu, language);
}

}  // namespace game
