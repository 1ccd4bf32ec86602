#pragma once
// The in-game settings panel's words, following the language button every frame.

#include "engine/core/TypeRegistry.h"
#include "game/settings/SettingsPanelLabels.h"

namespace engine {
class Label;
}

namespace game {

/// Writes its panel's labels in the language of Datasettings every frame, also while paused.
class Translationingame : public engine::Component, public SettingsPanelLabels {
    NW_COMPONENT(Translationingame)
  public:
    /// Resume.
    engine::Ref<engine::Label> Resume;
    /// Go to main menu.
    engine::Ref<engine::Label> Gotomainmenu;

    /// Relabels the panel; a language index outside 0 to 4 changes nothing.
    void update() override;
};

}  // namespace game
