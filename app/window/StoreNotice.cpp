/*
 * Follows the engine log and turns the store's newest line into a short notice in the player's
 * language. Each read goes on from where the last one stopped, picks a text by the line's wording
 * and restarts the countdown; passing time runs it down and then clears the text pointer. That
 * pointer alone decides whether there is a notice: while it is null, the text is empty and drawing
 * does nothing.
 */
#include "app/window/StoreNotice.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/gl/HudRenderer.h"
#include "game/Texts.h"

namespace app {

namespace {

constexpr std::string_view kStorePrefix = "preferences: ";
constexpr engine::Color kTint{1.f, 0.85f, 0.55f, 1.f};  // a pale warning amber

int textPixels(glm::ivec2 size) {
    return std::max(14, size.y / 28);
}

bool has(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// What a store line means for the player, by the wording the store reports with.
const game::LocalizedText& meaning(std::string_view line) {
    using game::Texts;
    if (has(line, "in memory only")) return Texts::StoreMemoryOnly;
    if (has(line, " was moved to ")) return Texts::StoreSetAside;
    if (line.starts_with("could not save")) return Texts::StoreSaveFailing;
    if (line.starts_with("saved to ") && line.ends_with(" again")) return Texts::StoreSavedAgain;
    return Texts::StoreTrouble;
}

}  // namespace

void StoreNotice::read(const std::vector<std::string>& logLines) {
    // Without this, an index above the size of a cleared log would skip the lines added next.
    read_ = std::min(read_, logLines.size());  // the log was cleared
    for (; read_ < logLines.size(); ++read_) {
        const std::string_view line = logLines[read_];
        if (!line.starts_with(kStorePrefix)) continue;
        shown_ = &meaning(line.substr(kStorePrefix.size()));
        secondsLeft_ = kShownSeconds;
    }
}

void StoreNotice::pass(float seconds) {
    if (!shown_) return;
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.f) shown_ = nullptr;
}

std::string_view StoreNotice::text(int language) const {
    if (!shown_) return {};
    const std::string_view* form = shown_->form(language);
    return form ? *form : shown_->forms[0];
}

// At 1280x720 the text is 25 pixels (720 / 28), so the band runs from (25, 632.5) to (1255,
// 707.5), with y growing upward.
engine::ScreenRect StoreNotice::rect(glm::ivec2 size) {
    const float margin = static_cast<float>(textPixels(size));
    const float height = static_cast<float>(textPixels(size) * 3);
    const float top = static_cast<float>(size.y) - margin * 0.5f;
    return {{margin, top - height}, {static_cast<float>(size.x) - margin, top}};
}

void StoreNotice::draw(engine::HudRenderer& hud, glm::ivec2 size, int language) const {
    if (!shown_) return;
    hud.drawText(text(language), rect(size), textPixels(size), kTint, size);
}

}  // namespace app
