#pragma once
// A swinging door or lid that turns towards its wanted state, one timed transition at a time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Turns between its closed and open rotations; the look probe flips `isopen`.
class Opensystem : public engine::Component {
    NW_COMPONENT(Opensystem)
  public:
    /// Swing angle when open, in degrees.
    float degree = 0.f;
    /// Swing angle when closed, in degrees.
    float closedegree = 0.f;
    /// The fixed angles about the other axes, in degrees.
    float xd = 0.f;
    float yd = 0.f;
    float zd = 0.f;
    /// True: swings about z; false: about y.
    bool iszOry = false;
    /// The wanted state.
    bool isopen = false;
    /// The door's sound, found on this object at creation.
    engine::Ref<engine::AudioSource> clack;
    /// World rotations computed at creation.
    engine::Quat openRotation = engine::identityRotation();
    engine::Quat closeRotation = engine::identityRotation();
    /// Seconds per transition.
    float lerpTime = 1.f;
    /// Time spent in the running transition.
    float currentLerpTime = 0.f;
    /// True while a transition runs.
    bool isTransitioning = false;

    /// Finds the sound and computes both rotations.
    void start() override;
    /// Starts a transition towards the wanted state when none runs; holds doors shut at stage 3.
    void update() override;
    /// Back on after its object was switched off: the transition that deactivation stopped
    /// is no longer running, so the next one may start.
    void onEnable() override;
    /// Plays the door's sound.
    void Playaudio();

  private:
    engine::RoutineId transition_ = 0;
    engine::Routine TransitionToState(engine::Quat targetRotation);
};

}  // namespace game
