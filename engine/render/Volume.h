#pragma once
// A post-processing volume: applies its profile's screen effects to the view.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

/// A global post-processing volume.
class Volume : public Component {
    NW_COMPONENT(Volume)
  public:
    std::shared_ptr<VolumeProfile> profile;
    /// Blend weight, 0 to 1.
    float weight = 1.f;

    /// The profile's colour adjustment, or null when it has none.
    ColorAdjustments* colorAdjustments() const { return profile ? profile->colorAdjustments.get() : nullptr; }
    /// The profile's digital glitch, or null when it has none.
    DigitalGlitch* digitalGlitch() const { return profile ? profile->digitalGlitch.get() : nullptr; }
};

}  // namespace engine
