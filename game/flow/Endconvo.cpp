/*
 * Polls the audio each frame and hides the object when playback stops. Only start shows it, so a
 * later replay does not bring it back.
 */
#include "game/flow/Endconvo.h"

#include "engine/audio/AudioSource.h"
#include "game/Visibility.h"

namespace game {

NW_REGISTER(Endconvo) {
    type.field("audioSource", &Endconvo::audioSource);
    type.field("calling", &Endconvo::calling);
}

void Endconvo::start() {
    Visibility::set(calling, true);
}

void Endconvo::update() {
    engine::AudioSource* source = audioSource.get();
    if (source && !source->isPlaying()) Visibility::set(calling, false);
}

}  // namespace game
