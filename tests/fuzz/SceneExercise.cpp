/*
 * Compiles a scene text and, if it is refused, hands back the reason. An accepted scene is built
 * in a fresh world as scene 0, its templates are instantiated, and it is then stepped, reloaded
 * and stepped again.
 */
#include "tests/fuzz/SceneExercise.h"

#include "engine/core/World.h"
#include "engine/scene/LoadedScene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCompiler.h"

namespace fuzzing {

bool SceneExercise::run(std::string_view text, std::string& message) {
    engine::LoadError error;
    auto scene = engine::SceneCompiler::compile(text, "fuzz.json", error);
    if (!scene) {
        message = error.message();
        return false;
    }
    engine::World world;
    // The builder runs at the start and again at the reload, so it captures the scene by value.
    world.scenes().set(0, "fuzz", [scene](engine::World& w, std::string&) {
        engine::SceneBuilder::buildScene(scene, w);
        return true;
    });
    world.startAt(0);
    if (const engine::SceneLinks* links = world.system<engine::LoadedScene>()->links()) {
        const auto assets = links->assets;  // instantiating may not change the list, but copy to be safe
        for (const auto& asset : assets)
            if (auto* tmpl = dynamic_cast<const engine::ObjectTemplate*>(asset.get()))
                world.instantiate(*tmpl, engine::Vec3(0), engine::identityRotation());
    }
    world.step();
    world.loadScene(0);
    world.step();
    return true;
}

}  // namespace fuzzing
