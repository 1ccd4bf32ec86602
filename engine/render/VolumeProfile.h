#pragma once
// The effects of a post-processing volume; each may be absent.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/DigitalGlitch.h"

namespace engine {

/// The set of screen effects a volume applies.
class VolumeProfile : public Asset {
    NW_ASSET(VolumeProfile)
  public:
    std::shared_ptr<ColorAdjustments> colorAdjustments;
    std::shared_ptr<DigitalGlitch> digitalGlitch;
};

}  // namespace engine
