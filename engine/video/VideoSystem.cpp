#include "engine/video/VideoSystem.h"

#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoSystem& VideoSystem::of(World& world) {
    if (VideoSystem* s = world.system<VideoSystem>()) return *s;
    return world.addSystem<VideoSystem>();
}

void VideoSystem::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    const double dt = world.time().deltaTime;
    // Indexed loops: end handlers may create objects or add components while this runs.
    const auto& objects = world.objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i];
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            auto* v = dynamic_cast<VideoPlayer*>(o->components()[k].get());
            if (v && v->isActiveAndEnabled()) v->advance(dt);
        }
    }
}

}  // namespace engine
