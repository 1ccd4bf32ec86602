#pragma once
// The store's trouble told on screen: when the preference store was set aside, cannot be
// opened (the game plays in memory only), is read-only, or fails to save, the store writes a
// "preferences: ..." line to the engine log. The window shows what the newest such line means,
// in the player's language, over the HUD for some seconds; the line itself stays in the log.
// Other log lines are not the player's business.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class HudRenderer;
}

namespace game {
struct LocalizedText;
}

namespace app {

/// A short notice of the store's trouble, drawn over the HUD for a while.
class StoreNotice {
  public:
    static constexpr float kShownSeconds = 8.f;

    /// Takes the store lines among the log lines not read before (the log only grows).
    void read(const std::vector<std::string>& logLines);
    /// Lets time pass; the notice goes once its seconds are over.
    void pass(float seconds);
    /// The text shown now in a language (0 English to 4 Russian; English for any other index),
    /// or empty.
    std::string_view text(int language) const;
    /// Where the notice is drawn on a screen of this size (a band along the top).
    static engine::ScreenRect rect(glm::ivec2 size);
    /// Draws the notice, if any, in a language over the bound framebuffer.
    void draw(engine::HudRenderer& hud, glm::ivec2 size, int language) const;

  private:
    const game::LocalizedText* shown_ = nullptr;
    size_t read_ = 0;
    float secondsLeft_ = 0.f;
};

}  // namespace app
