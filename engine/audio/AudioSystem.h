#pragma once
// Advances every enabled AudioSource by the frame's game time, at the start of the frame.

#include "engine/core/System.h"

namespace engine {

class World;

/// The audio service (headless: it keeps the playing state; the windowed game mixes).
class AudioSystem : public System {
  public:
    /// The AudioSystem of the World, added if it has none yet (add it before the first frame).
    static AudioSystem& of(World& world);
    PhaseSet phases() const override { return phaseBit(FramePhase::Input); }
    void onPhase(FramePhase phase, World& world) override;
};

}  // namespace engine
