/*
 * Shows one page of a settings panel at a time, each handler hiding the other page through
 * showOnly; start() reuses the first handler to open on page 0.
 */
#include "game/settings/Mobilesetting.h"

#include "game/Visibility.h"

namespace game {

NW_REGISTER(Mobilesetting) {
    type.field("settings", &Mobilesetting::settings);
    type.operation("Buttonsettings", &Mobilesetting::Buttonsettings);
    type.operation("ExposureSettings", &Mobilesetting::ExposureSettings);
}

void Mobilesetting::start() {
    Buttonsettings();
}

void Mobilesetting::Buttonsettings() {
    Visibility::showOnly(settings, 0);
}

void Mobilesetting::ExposureSettings() {
    Visibility::showOnly(settings, 1);
}

}  // namespace game
