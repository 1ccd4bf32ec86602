#pragma once
// The digital-glitch effect of a post-processing profile.

#include "engine/core/Asset.h"

namespace engine {

/// Blocky screen corruption; 0 is off.
class DigitalGlitch : public Asset {
    NW_ASSET(DigitalGlitch)
  public:
    /// Strength, 0 to 1.
    float intensity = 0.f;
};

}  // namespace engine
