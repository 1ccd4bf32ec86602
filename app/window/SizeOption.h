#pragma once
// Reading a window size option ("1280x720").

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace app {

/// A size "WxH" with both sides from 16 to 16384 pixels, or nothing.
std::optional<glm::ivec2> parseSize(std::string_view text);

}  // namespace app
