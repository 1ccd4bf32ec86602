#include "app/window/StoreNotice.h"

#include <algorithm>

#include "engine/ui/gl/HudRenderer.h"

namespace app {

namespace {

constexpr const char* kStorePrefix = "preferences: ";
constexpr engine::Color kTint{1.f, 0.85f, 0.55f, 1.f};  // a pale warning amber

int textPixels(glm::ivec2 size) {
    return std::max(14, size.y / 28);
}

}  // namespace

void StoreNotice::read(const std::vector<std::string>& logLines) {
    read_ = std::min(read_, logLines.size());  // the log was cleared
    for (; read_ < logLines.size(); ++read_) {
        const std::string& line = logLines[read_];
        if (line.rfind(kStorePrefix, 0) != 0) continue;
        text_ = "Preferences: " + line.substr(std::char_traits<char>::length(kStorePrefix));
        secondsLeft_ = kShownSeconds;
    }
}

void StoreNotice::pass(float seconds) {
    if (text_.empty()) return;
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.f) text_.clear();
}

engine::ScreenRect StoreNotice::rect(glm::ivec2 size) {
    const float margin = static_cast<float>(textPixels(size));
    const float height = static_cast<float>(textPixels(size) * 3);
    const float top = static_cast<float>(size.y) - margin * 0.5f;
    return {{margin, top - height}, {static_cast<float>(size.x) - margin, top}};
}

void StoreNotice::draw(engine::HudRenderer& hud, glm::ivec2 size) const {
    if (text_.empty()) return;
    hud.drawText(text_, rect(size), textPixels(size), kTint, size);
}

}  // namespace app
