// The shipped game on an in-memory store at one stage, started in one of its scenes: the
// set-up the benchmarks that play real content share. Any failure aborts the benchmark.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"

namespace bench {

inline const std::filesystem::path kShippedScenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";

struct ShippedGame {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index;
    std::unique_ptr<engine::World> world;

    ShippedGame(int stage, int scene) {
        engine::LoadError error;
        if (!index.load(kShippedScenes / "index.json", error)) std::abort();
        prefs->setInt("Progressing", stage);
        world = engine::WorldFactory::create(prefs.get(), index);
        if (!world->startAt(scene)) std::abort();
    }
};

}  // namespace bench
