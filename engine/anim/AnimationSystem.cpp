#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem& AnimationSystem::of(World& world) {
    if (AnimationSystem* s = world.system<AnimationSystem>()) return *s;
    return world.addSystem<AnimationSystem>();
}

void AnimationSystem::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Animation) return;
    const Time& time = world.time();
    // Indexed loops: events may create objects or add components while this runs.
    const auto& objects = world.objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i];
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            auto* a = dynamic_cast<Animator*>(o->components()[k].get());
            if (a && a->isActiveAndEnabled())
                a->advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
}

}  // namespace engine
