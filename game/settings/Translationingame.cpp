/*
 * Relabels the in-game settings panel every frame, sharing most words with the other panel through
 * SettingsWords.
 */
#include "game/settings/Translationingame.h"

#include "game/settings/Datasettings.h"
#include "game/settings/SettingsWords.h"

namespace game {

NW_REGISTER(Translationingame) {
    // Registers the labels inherited from SettingsPanelLabels as fields of this class, so only the
    // two added here need their own lines.
    SettingsWords::describeShared(type);
    type.field("Resume", &Translationingame::Resume);
    type.field("Gotomainmenu", &Translationingame::Gotomainmenu);
}

void Translationingame::update() {
    const int language = Datasettings::Language;
    SettingsWords::writeShared(*this, language);
    Texts::write(MouseSensitivity.get(), Texts::SettingsMouseSensitivity, language);
    Texts::write(Resume.get(), Texts::SettingsResume, language);
    Texts::write(Gotomainmenu.get(), Texts::SettingsGoToMainMenu, language);
}

}  // namespace game
