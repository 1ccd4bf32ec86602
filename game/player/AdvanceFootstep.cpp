/*
 * Plays footsteps one at a time while the player moves on the ground. update checks ground
 * contact, speed and whether the last clip has ended, then chooses the walking or running list by
 * the sprint flag. playOneOf sets a random pitch and starts a random clip. The pace of the steps
 * comes from how long the clips play, not from a timer.
 */
#include "game/player/AdvanceFootstep.h"

#include "engine/audio/AudioSource.h"
#include "engine/character/FirstPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace game {

NW_REGISTER(AdvanceFootstep) {
    type.field("audioSource", &AdvanceFootstep::audioSource);
    type.field("characterController", &AdvanceFootstep::characterController);
    type.field("input", &AdvanceFootstep::input);
    type.field("walkingSounds", &AdvanceFootstep::walkingSounds);
    type.field("runningSounds", &AdvanceFootstep::runningSounds);
    type.field("minPitch", &AdvanceFootstep::minPitch);
    type.field("maxPitch", &AdvanceFootstep::maxPitch);
    type.operation("PlayWalkingSound", &AdvanceFootstep::PlayWalkingSound);
    type.operation("PlayRunningSound", &AdvanceFootstep::PlayRunningSound);
    type.operation("Randomize", &AdvanceFootstep::Randomize);
}

namespace {
// Speed, metres a second, above which the player counts as moving.
constexpr float kMovingSpeed = 0.1f;
}  // namespace

void AdvanceFootstep::start() {
    // These lookups replace whatever the registered fields held before.
    audioSource = gameObject().getComponent<engine::AudioSource>();
    characterController = gameObject().getComponent<engine::CharacterController>();
    input = gameObject().getComponent<engine::FirstPersonInput>();
}

void AdvanceFootstep::update() {
    const engine::CharacterController* body = characterController.get();
    const engine::AudioSource* source = audioSource.get();
    if (!body || !source || !body->isGrounded()) return;
    // A speed of exactly 0.1 still counts as standing. The isPlaying test keeps a new step from
    // cutting off the one being heard.
    if (glm::length(body->velocity()) <= kMovingSpeed || source->isPlaying()) return;
    const engine::FirstPersonInput* in = input.get();
    // Without an input component the player is taken to be walking.
    if (in && in->sprint)
        PlayRunningSound();
    else
        PlayWalkingSound();
}

void AdvanceFootstep::PlayWalkingSound() {
    playOneOf(walkingSounds);
}

void AdvanceFootstep::PlayRunningSound() {
    playOneOf(runningSounds);
}

void AdvanceFootstep::Randomize() {
    if (engine::AudioSource* source = audioSource.get())
        source->pitch = world().random().uniformFloat(minPitch, maxPitch);
}

void AdvanceFootstep::playOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    Randomize();
    // An empty list has nothing to play (the scene must give clips).
    if (clips.empty()) return;
    // The previous pick is not remembered, so the same clip can come twice in a row.
    source->clip = clips[static_cast<size_t>(world().random().index(static_cast<int>(clips.size())))];
    source->play();
}

}  // namespace game
