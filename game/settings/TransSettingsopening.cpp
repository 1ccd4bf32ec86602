/*
 * Rewrites a settings panel's labels every frame, so a change of Datasettings::Language shows at
 * the next update.
 */
#include "game/settings/TransSettingsopening.h"

#include "game/settings/Datasettings.h"
#include "game/settings/SettingsWords.h"

namespace game {

NW_REGISTER(TransSettingsopening) {
    SettingsWords::describeShared(type);
    type.field("Exit", &TransSettingsopening::Exit);
    type.field("Enterdone", &TransSettingsopening::Enterdone);
}

void TransSettingsopening::update() {
    const int language = Datasettings::Language;
    SettingsWords::writeShared(*this, language);
    // Kept out of writeShared because this panel uses SettingsSensitivity where the in-game one
    // uses SettingsMouseSensitivity.
    Texts::write(MouseSensitivity.get(), Texts::SettingsSensitivity, language);
    Texts::write(Exit.get(), Texts::SettingsExit, language);
    Texts::write(Enterdone.get(), Texts::SettingsEnterDone, language);
}

}  // namespace game
