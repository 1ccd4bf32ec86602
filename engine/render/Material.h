#pragma once
// A surface look: a colour, a procedural pattern and an emission (lamps, screens, eyes).

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/SurfacePattern.h"

namespace engine {

/// A material that renderers show.
class Material : public Asset {
    NW_ASSET(Material)
  public:
    /// Base colour of the surface.
    Color color;
    /// Pattern painted over the colour.
    SurfacePattern pattern = SurfacePattern::None;
    /// Repeats of the pattern per metre (2 makes its features half as big).
    float patternScale = 1.f;
    /// Light the surface gives off by itself, unaffected by lights and darkness.
    Color emission{0.f, 0.f, 0.f, 1.f};
    /// Multiplies the emission (above 1 for a bright bulb).
    float emissionStrength = 1.f;
    /// Strength of the highlights, 0 (matte) to 1 (polished).
    float specular = 0.1f;

    /// True when the surface glows (some emission above black).
    bool emits() const {
        return emissionStrength > 0.f && (emission.r > 0.f || emission.g > 0.f || emission.b > 0.f);
    }
};

}  // namespace engine
