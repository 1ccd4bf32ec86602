#pragma once
// The player's noise meter: walking and running fill it, time drains it; full, it wakes the
// listening ghost.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class CharacterController;
class FirstPersonInput;
class Image;
}  // namespace engine

namespace game {

/// Fills `noisemeter` by footfalls (3 a second walking, 8 running) and drains it by 2 a second;
/// raises `Chase` the first time it reaches `maxnoise`.
class Noise : public engine::Component {
    NW_COMPONENT(Noise)
  public:
    /// Current noise.
    float noisemeter = 0.f;
    /// Full scale of the meter (the scene sets it above 0).
    float maxnoise = 0.f;
    /// The meter has filled since this Noise was created.
    static inline engine::ClassField<bool> Chase{false};
    /// The on-screen noise bar.
    engine::Ref<engine::Image> noisebar;
    /// The player's character controller: ground contact and velocity.
    engine::Ref<engine::CharacterController> characterController;
    /// The player's first-person input: only `sprint` is read.
    engine::Ref<engine::FirstPersonInput> _input;

    /// Clears `Chase`.
    void start() override;
    /// Drains, clamps, raises `Chase` when full, shows the bar, adds this frame's footfalls.
    void update() override;
    /// Adds a walking footfall's noise for this frame (bound in the scene).
    void NoiseWalking();
    /// Adds a running footfall's noise for this frame (bound in the scene).
    void NoiseRunning();
};

}  // namespace game
