#pragma once
// The two pages of a settings panel: the main page and the gamma page.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace game {

/// Switches the settings panel between its pages.
class Mobilesetting : public engine::Component {
    NW_COMPONENT(Mobilesetting)
  public:
    /// The pages: 0 the main page, 1 the exposure (gamma) page.
    std::vector<engine::ObjectRef> settings;

    /// Shows the main page only.
    void start() override;
    /// Shows the main page only (the back button of the gamma page).
    void Buttonsettings();
    /// Shows the gamma page only.
    void ExposureSettings();
};

}  // namespace game
