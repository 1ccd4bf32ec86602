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
    // Events may create objects or add components while this runs. Only animators whose state
    // plays are visited: advancing the others does nothing.
    world.forEachBusy<Animator>(
        [&](Animator& a) { a.advance(a.unscaledTime ? time.unscaledDeltaTime : time.deltaTime); });
}

}  // namespace engine
