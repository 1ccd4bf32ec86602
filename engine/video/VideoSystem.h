#pragma once
// Advances every enabled VideoPlayer by the frame's game time, at the start of the frame.

#include "engine/core/System.h"

namespace engine {

class World;

/// The video service (headless: it keeps time and fires end events).
class VideoSystem : public System {
  public:
    /// The VideoSystem of the World, added if it has none yet (add it before the first frame).
    static VideoSystem& of(World& world);
    PhaseSet phases() const override { return phaseBit(FramePhase::Input); }
    void onPhase(FramePhase phase, World& world) override;
};

}  // namespace engine
