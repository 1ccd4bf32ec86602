#pragma once
// The colour-adjustment effect of a post-processing profile.

#include "engine/core/Asset.h"

namespace engine {

/// Exposure and related colour settings applied to the whole view.
class ColorAdjustments : public Asset {
    NW_ASSET(ColorAdjustments)
  public:
    /// Exposure change in stops (EV).
    float postExposure = 0.f;
    float contrast = 0.f;
    float saturation = 0.f;
};

}  // namespace engine
