/*
 * Registers a component with its key and three operations by name, each of which acts through the
 * world the component belongs to.
 */
#include "tests/app/RunnerFixtureTypes.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace apptest {

NW_REGISTER(FixtureSaver) {
    type.field("key", &FixtureSaver::key);
    type.operation("Save", &FixtureSaver::Save).operation("Load", &FixtureSaver::Load);
    type.operation("Quit", &FixtureSaver::Quit);
}

void FixtureSaver::Save(int value) {
    // A world without a store skips the write, yet the line is still logged.
    if (engine::Prefs* prefs = world().prefs()) prefs->setInt(key, value);
    engine::Log::write("saved " + std::to_string(value));
}

void FixtureSaver::Load(int scene) {
    world().loadScene(scene);
}

void FixtureSaver::Quit() {
    world().quit();
}

}  // namespace apptest
