#include "engine/scene/WorldFactory.h"

#include "engine/core/World.h"
#include "engine/scene/LoadedScene.h"

namespace engine {

std::unique_ptr<World> WorldFactory::create(Prefs* prefs, const SceneIndex& index,
                                            SceneIndex::ErrorHandler onError) {
    auto world = std::make_unique<World>(prefs);
    world->addSystem<LoadedScene>();
    index.install(world->scenes(), std::move(onError));
    return world;
}

}  // namespace engine
