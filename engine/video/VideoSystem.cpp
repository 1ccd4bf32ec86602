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
    // End handlers may create objects or add components while this runs. Only players that
    // play are visited: advancing the others does nothing.
    world.forEachBusy<VideoPlayer>([dt](VideoPlayer& v) { v.advance(dt); });
}

}  // namespace engine
