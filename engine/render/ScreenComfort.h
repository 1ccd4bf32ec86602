#pragma once
// The player's choice to reduce flashing and shaking (photosensitivity). The game sets the
// glitch intensity and the shake gain as always; what is drawn comes through here.

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class CameraNoise;
class DigitalGlitch;
class World;

/// Filters screen effects that flash or shake before they are drawn.
class ScreenComfort : public System {
  public:
    /// Holds settings only: the frame never calls it.
    PhaseSet phases() const override { return 0; }
    /// Fraction of the shake that remains while flashing and shaking are reduced.
    static constexpr float kReducedShake = 0.15f;

    /// The ScreenComfort of the World, added if it has none yet.
    static ScreenComfort& of(World& world);
    /// The ScreenComfort of the World, or null when it has none (effects as set).
    static const ScreenComfort* find(const World& world);

    /// Flashing and shaking are reduced: no glitch, a small fraction of the shake.
    bool reduceFlashing = false;

    /// The glitch intensity to draw: 0 while reduced, else the effect's own.
    float glitchIntensity(const DigitalGlitch& glitch) const;
    /// The shake gain to draw: scaled down to kReducedShake while reduced.
    float shakeGain(const CameraNoise& noise) const;
    /// The shake offset to draw at a moment of game time.
    Vec3 shakeOffset(const CameraNoise& noise, double time) const;
};

}  // namespace engine
