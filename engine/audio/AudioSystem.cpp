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
    world.forEachActive<AudioSource>([dt](AudioSource& s) { s.advance(dt); });
}

}  // namespace engine
