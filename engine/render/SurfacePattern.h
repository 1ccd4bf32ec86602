#pragma once
// The procedural surface patterns a material can show.

#include <array>

#include "engine/core/ChoiceNames.h"

namespace engine {

/// A pattern painted over a material's colour in world space, so that it tiles evenly over
/// shapes of any size: none (flat), plaster, planks (wooden boards), tiles, concrete, metal
/// (brushed, shiny), wallpaper (faded stripes), soil (earth and gravel).
enum class SurfacePattern : int { None, Plaster, Planks, Tiles, Concrete, Metal, Wallpaper, Soil };

template <>
struct ChoiceNames<SurfacePattern> {
    static constexpr std::array names{"none",     "plaster", "planks",    "tiles",
                                      "concrete", "metal",   "wallpaper", "soil"};
};

}  // namespace engine
