/*
 * Plays either of two clips as a one-shot on the object's own audio source, which `start` looks
 * up. A missing source or clip makes an answer silent, so callers only need to check for the
 * component itself.
 */
#include "game/ghosts/GhostSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(GhostSound) {
    type.field("clip1", &GhostSound::clip1);
    type.field("clip2", &GhostSound::clip2);
    type.operation("ResponseOne", &GhostSound::ResponseOne);
    type.operation("ResponseTwo", &GhostSound::ResponseTwo);
}

void GhostSound::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void GhostSound::ResponseOne() {
    if (audioSource && clip1) audioSource->playOneShot(clip1);
}

void GhostSound::ResponseTwo() {
    if (audioSource && clip2) audioSource->playOneShot(clip2);
}

}  // namespace game
