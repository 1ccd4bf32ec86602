#pragma once
// The words of the settings panel shown before a new game, following the language button every frame.

#include "engine/core/TypeRegistry.h"
#include "game/settings/SettingsPanelLabels.h"

namespace engine {
class Label;
}

namespace game {

/// Writes its panel's labels in the language of Datasettings every frame, also while paused.
class TransSettingsopening : public engine::Component, public SettingsPanelLabels {
    NW_COMPONENT(TransSettingsopening)
  public:
    /// Leave the panel.
    engine::Ref<engine::Label> Exit;
    /// Go on into the game.
    engine::Ref<engine::Label> Enterdone;

    /// Relabels the panel; a language index outside 0 to 4 changes nothing.
    void update() override;
};

}  // namespace game
