/*
 * Turns a quality level index into its row of a fixed cost table.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

namespace engine {

// Rows fill the struct's members in declaration order, so a reordered member needs its column
// moved too.
RenderQuality RenderQuality::forLevel(int level) {
    // Very Low, Low, Medium, High, Very High, Ultra.
    static constexpr std::array<RenderQuality, 6> kLevels{{
        {0.5f, 2, false, 512, 12},
        {0.6f, 3, false, 512, 16},
        {0.75f, 4, false, 1024, 24},
        {0.85f, 6, true, 1024, 32},
        {1.f, 8, true, 1024, 48},
        {1.f, 8, true, 2048, 64},
    }};
    // The clamp keeps the lookup inside the array: -1 reads row 0 and 9 reads row 5.
    return kLevels[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1))];
}

}  // namespace engine
