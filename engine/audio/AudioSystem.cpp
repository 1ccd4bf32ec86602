#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSystem::of(World& world) {
    if (AudioSystem* s = world.system<AudioSystem>()) return *s;
    return world.addSystem<AudioSystem>();
}

void AudioSystem::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    const float dt = world.time().deltaTime;
    // Only sources that play or have one-shots: advancing the others does nothing.
    world.forEachBusy<AudioSource>([dt](AudioSource& s) { s.advance(dt); });
}

}  // namespace engine
