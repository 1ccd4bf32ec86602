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
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && s->isActiveAndEnabled()) s->advance(dt);
    }
}

}  // namespace engine
