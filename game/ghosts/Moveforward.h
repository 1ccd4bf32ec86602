#pragma once
// The mist that drifts forward for a few seconds once the last door frees it.

#include "engine/core/Component.h"

namespace game {

/// Drifts along its forward axis at 6 units a second for `times` seconds after release.
class Moveforward : public engine::Component {
    NW_COMPONENT(Moveforward)
  public:
    /// Current speed in units per second.
    float speed = 0.f;
    /// The release flag, set by the exit door.
    bool isnowfree = false;
    /// Seconds of drift left.
    float times = 4.f;

    /// Moves by the current speed, then sets the speed for the next frame.
    void update() override;
};

}  // namespace game
