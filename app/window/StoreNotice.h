#pragma once
// The store's trouble told on screen: when the preference store was set aside, cannot be
// opened (the game plays in memory only), is read-only, or fails to save, the store writes a
// "preferences: ..." line to the engine log. The window shows the newest such line over the
// HUD for some seconds; other log lines are not the player's business.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class HudRenderer;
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
    /// The text shown now, or empty.
    const std::string& text() const { return text_; }
    /// Where the notice is drawn on a screen of this size (a band along the top).
    static engine::ScreenRect rect(glm::ivec2 size);
    /// Draws the notice, if any, over the bound framebuffer.
    void draw(engine::HudRenderer& hud, glm::ivec2 size) const;

  private:
    size_t read_ = 0;
    std::string text_;
    float secondsLeft_ = 0.f;
};

}  // namespace app
