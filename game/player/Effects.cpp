/*
 * Turns the distance to the nearest active ghost into sound and a picture effect. update runs
 * Brethe every frame, which feeds three audio sources: breathing, heartbeat and glitch. The two
 * radii are tested separately: with the defaults, a ghost at 7 gives the glitch with calm
 * breathing, and one at 4 gives the glitch, frightened breathing and the heartbeat.
 */
#include "game/player/Effects.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Volume.h"

namespace game {

NW_REGISTER(Effects) {
    type.field("digitalGlitch", &Effects::digitalGlitch);
    type.field("volume", &Effects::volume);
    type.field("enemies", &Effects::enemies);
    type.field("detectionRange", &Effects::detectionRange);
    type.field("effectdetection", &Effects::effectdetection);
    type.field("clips", &Effects::clips);
    type.field("audioglitch", &Effects::audioglitch);
    type.field("heartbeat", &Effects::heartbeat);
    type.field("glitch", &Effects::glitch);
    type.field("audioSource", &Effects::audioSource);
    type.field("heart", &Effects::heart);
    type.operation("Brethe", &Effects::Brethe);
    type.operation("Speak", &Effects::Speak);
}

namespace {
// Glitch strength while a ghost is within the wider radius.
constexpr float kGlitchIntensity = 0.1f;
// Seconds after a speech clip at which the breathing is chosen again.
constexpr float kSpeechPause = 2.f;
}  // namespace

std::shared_ptr<engine::AudioClip> Effects::clipAt(size_t index) const {
    return index < clips.size() ? clips[index] : nullptr;
}

void Effects::start() {
    // digitalGlitch is a shared pointer, so the intensity written in Brethe lands in the profile's
    // own settings.
    if (const engine::Volume* v = volume.get(); v && v->profile) digitalGlitch = v->profile->digitalGlitch;
    if (engine::AudioSource* source = audioSource.get()) {
        source->clip = clipAt(0);
        source->play();
    }
}

void Effects::update() {
    Brethe();
}

float Effects::nearestEnemyDistance() const {
    // Starting from the largest float means that with no active ghost both radius tests in Brethe
    // fail, which gives calm breathing and no glitch.
    float nearest = std::numeric_limits<float>::max();
    const engine::Vec3 here = transform().position();
    // A ghost switched off (gone for this stage) is not near, wherever it was left standing.
    for (const engine::ObjectRef& enemy : enemies)
        if (const engine::GameObject* e = enemy.get(); e && e->activeInHierarchy())
            nearest = std::min(nearest, glm::length(e->transform().position() - here));
    return nearest;
}

void Effects::Brethe() {
    const float nearest = nearestEnemyDistance();
    // With fewer clips than the bands need, the breathing is left alone.
    if (nearest <= detectionRange) {
        if (clips.size() >= 2) PlayClip(clips[1]);
        PlayClip2(heartbeat);
    } else if (!clips.empty()) {
        PlayClip(clips[0]);
    }
    if (nearest <= effectdetection) {
        if (digitalGlitch) digitalGlitch->intensity = kGlitchIntensity;
        PlayClip1(audioglitch);
    } else {
        if (digitalGlitch) digitalGlitch->intensity = 0.f;
        // Runs on each frame spent outside the wider radius, so the glitch sound is cut as soon as
        // the ghost is too far away.
        if (engine::AudioSource* g = glitch.get()) g->stop();
    }
}

void Effects::Speak() {
    engine::AudioSource* source = audioSource.get();
    if (!source || clips.size() < 3) return;
    source->clip = clips[2];
    source->play();
    invoke("Brethe", kSpeechPause);
}

void Effects::playUnlessPlaying(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source) return;
    // Lets Brethe ask for the same clip every frame without restarting it. A different clip cuts
    // in at once, and a clip that has ended starts over, so the breathing repeats even if its
    // source does not loop.
    if (source->clip != clip || !source->isPlaying()) {
        source->clip = clip;
        source->play();
    }
}

void Effects::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    playUnlessPlaying(audioSource.get(), clip);
}

void Effects::PlayClip1(const std::shared_ptr<engine::AudioClip>& clip) {
    playUnlessPlaying(glitch.get(), clip);
}

void Effects::PlayClip2(const std::shared_ptr<engine::AudioClip>& clip) {
    playUnlessPlaying(heart.get(), clip);
}

}  // namespace game
