#pragma once
// Advances every enabled Animator in the Animation phase of the frame.

#include "engine/core/System.h"

namespace engine {

class World;

/// The animation service.
class AnimationSystem : public System {
  public:
    /// The AnimationSystem of the World, added if it has none yet (add it before the first frame).
    static AnimationSystem& of(World& world);
    PhaseSet phases() const override { return phaseBit(FramePhase::Animation); }
    void onPhase(FramePhase phase, World& world) override;
};

}  // namespace engine
