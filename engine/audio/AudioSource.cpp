/*
 * Keeps the playback state of one main clip and a list of one-shots, without producing sound
 * itself. The control methods change that state and then call noteWork(), which tells the World
 * whether advance() is needed. advance() moves all positions by the same pitch-scaled step and
 * drops the source from the busy set once nothing is left to move. Pausing affects the main clip
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

NW_REGISTER(AudioSource) {
    type.field("clip", &AudioSource::clip);
    type.field("volume", &AudioSource::volume);
    type.field("pitch", &AudioSource::pitch);
    type.field("loop", &AudioSource::loop);
    type.field("mute", &AudioSource::mute);
    type.field("playOnAwake", &AudioSource::playOnAwake);
    type.field("spatialBlend", &AudioSource::spatialBlend);
    type.field("output", &AudioSource::output);
    type.field("outputVolumeParameter", &AudioSource::outputVolumeParameter);
    // Registered operations are found by name, which is how Animator::fire() reaches a component,
    // so an animation event called "Play" can start this source.
    type.operation("Play", &AudioSource::play);
    type.operation("Stop", &AudioSource::stop);
}

float AudioSource::lengthOf(const AudioClip* c) const {
    if (!c) return 0.f;
    // A recipe the bank does not know falls through to the clip's own length, with negative values
    // read as 0.
    if (!c->recipe.empty())
        if (const SoundBank* bank = world().system<SoundBank>())
            if (const SoundRecipe* r = bank->find(c->recipe)) return r->length;
    return std::max(0.f, c->length);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;  // a disabled source does not play
    position_ = 0.f;
    paused_ = false;
    playing_ = clip != nullptr;  // no clip: nothing to play
    if (clip) {
        ++playCount_;
        lastStarted_ = clip;
    }
    noteWork();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.f;
    oneShots_.clear();
    noteWork();
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
    noteWork();
}

void AudioSource::unPause() {
    paused_ = false;
    noteWork();
}

bool AudioSource::hasWork() const {
    return (playing_ && !paused_) || !oneShots_.empty();
}

// Needed after each change to the playing flags or the one-shot list; a source left unmarked would
// not be advanced.
void AudioSource::noteWork() {
    world().setBusy(*this, hasWork());
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back({oneShot, 0.f, volumeScale});
    ++oneShotCount_;
    lastStarted_ = oneShot;
    noteWork();
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.f;
    // Just the source's own volume is clamped to 0..1, so a group gain above 1 can lift the result
    // past 1.
    const float group = output && !outputVolumeParameter.empty() ? output->gain(outputVolumeParameter) : 1.f;
    return std::clamp(volume, 0.f, 1.f) * group;
}

void AudioSource::advance(float seconds) {
    const float rate = std::abs(pitch);  // a negative pitch plays backwards, just as long
    const float step = std::max(0.f, seconds) * rate;
    if (playing_ && !paused_) {
        const float length = lengthOf(clip.get());
        position_ += step;
        if (position_ >= length) {
            if (loop && length > 0.f) {
                // Keeps the overshoot so loops stay in step: at length 2, a position of 2.25
                // becomes 0.25. A zero length takes the other branch, since fmod by 0 gives NaN.
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = length;
            }
        }
    }
    for (OneShot& s : oneShots_) s.position += step;
    // Lengths are looked up at each step rather than stored, so a recipe loaded meanwhile changes
    // when a one-shot ends.
    std::erase_if(oneShots_, [this](const OneShot& s) { return s.position >= lengthOf(s.clip.get()); });
    if (!hasWork()) noteWork();  // the clip and the one-shots ended: nothing left to advance
}

void AudioSource::onEnable() {
    // The flag is set on the first enable whatever playOnAwake says, so turning that on later has
    // no effect. onDisable() stops everything, and enabling again does not resume it.
    if (!awakePlayed_ && playOnAwake) play();
    awakePlayed_ = true;
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace engine
