#pragma once
// The noise stage of a virtual camera: a hand-held shake scaled by its gains.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Shake of the virtual camera on the same object.
class CameraNoise : public Component {
    NW_COMPONENT(CameraNoise)
  public:
    /// Scales the shake's size; 0 holds the view still.
    float amplitudeGain = 0.f;
    /// Scales the shake's speed.
    float frequencyGain = 1.f;
    /// Largest offset at gain 1, world units.
    float baseAmplitude = 0.05f;

    /// Position offset of the shake at a moment of game time (smooth, repeatable).
    Vec3 offsetAt(double time) const;
};

}  // namespace engine
