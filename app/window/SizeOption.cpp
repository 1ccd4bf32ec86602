/*
 * Reads a size option's text into two integers and refuses malformed or out-of-range text.
 */
#include "app/window/SizeOption.h"

#include <charconv>

namespace app {

std::optional<glm::ivec2> parseSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // from_chars stops without error at the first non-digit, so "1280x720p" yields 720; only the
    // end pointer shows the leftover "p".
    if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x ||
        hEnd != text.data() + text.size())
        return std::nullopt;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return std::nullopt;
    return glm::ivec2(w, h);
}

}  // namespace app
