#pragma once
// Footstep sounds: a random clip at a random pitch whenever the player walks or runs on the ground.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioSource;
class CharacterController;
class FirstPersonInput;
}  // namespace engine

namespace game {

/// Sits on the player object, beside its character controller and first-person input.
class AdvanceFootstep : public engine::Component {
    NW_COMPONENT(AdvanceFootstep)
  public:
    /// The audio source on the own object (found at creation).
    engine::Ref<engine::AudioSource> audioSource;
    /// The player's character controller on the own object (found at creation).
    engine::Ref<engine::CharacterController> characterController;
    /// The first-person input on the own object (found at creation); only sprint is read.
    engine::Ref<engine::FirstPersonInput> input;
    std::vector<std::shared_ptr<engine::AudioClip>> walkingSounds;
    std::vector<std::shared_ptr<engine::AudioClip>> runningSounds;
    float minPitch = 0.8f;
    float maxPitch = 1.2f;

    /// Finds the audio source, the controller and the input on the own object.
    void start() override;
    /// Starts the next step once the previous one has ended, while moving on the ground.
    void update() override;
    /// Plays a random walking clip at a random pitch.
    void PlayWalkingSound();
    /// Plays a random running clip at a random pitch.
    void PlayRunningSound();
    /// Sets the audio source's pitch to a random value from minPitch to maxPitch.
    void Randomize();

  private:
    void playOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

}  // namespace game
