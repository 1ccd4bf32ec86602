#pragma once
// Shared set-up of the game's tests: a headless World over an in-memory store, scenes built
// in code, and a record of the scene loads that happen after the start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gametest {

class GameWorld : public ::testing::Test {
  protected:
    using Build = std::function<void(engine::World&)>;

    void SetUp() override {
        engine::Log::clear();
        for (int i = 0; i < engine::SceneRegistry::kSceneCount; ++i) scene(i, [](engine::World&) {});
    }

    /// Sets what scene index builds (every index starts as an empty scene).
    void scene(int index, Build build) {
        world.scenes().set(index, "scene " + std::to_string(index), [build](engine::World& w, std::string&) {
            build(w);
            return true;
        });
    }

    /// Starts at a scene; loads after this point are recorded in `loads`.
    void start(int index) {
        world.startAt(index);
        if (listening_) return;
        world.onSceneLoaded([this](int i) { loads.push_back(i); });
        listening_ = true;
    }

    /// A screen canvas object, with its rectangle, to hold widgets.
    engine::GameObject& addCanvas(const char* name = "Canvas") {
        engine::GameObject& canvas = world.createObject(name);
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::RectTransform>();
        return canvas;
    }

    /// The stored integer under key (0 when absent).
    int stored(const char* key) const { return prefs->getInt(key, 0); }

    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::World world{prefs.get()};
    std::vector<int> loads;

  private:
    bool listening_ = false;
};

}  // namespace gametest
