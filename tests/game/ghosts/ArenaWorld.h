#pragma once
// Shared set-up of the ghost tests: the arena fixture (tests/fixtures/arena) in a fully
// equipped headless World over an in-memory store, started at its scene 4.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"

namespace gametest {

class ArenaWorld : public ::testing::Test {
  protected:
    static constexpr int kArena = 4;

    void SetUp() override {
        engine::Log::clear();
        engine::LoadError error;
        const auto file = std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/arena/index.json";
        ASSERT_TRUE(index.load(file, error)) << error.message();
        restartApplication();
    }

    /// A new World over the same store: an application restart (class-level fields reset).
    void restartApplication() {
        world.reset();
        world = engine::WorldFactory::create(
            prefs.get(), index, [](const engine::LoadError& e) { ADD_FAILURE() << e.message(); });
        world->onSceneLoaded([this](int i) { loads.push_back(i); });
    }

    /// Starts the arena; prefs written before this act as an earlier session's.
    void start() {
        ASSERT_TRUE(world->startAt(kArena));
        loads.clear();
    }

    /// The object named so, active or not (the test fails without one).
    engine::GameObject& object(const std::string& name) const {
        engine::GameObject* o = world->findObjectIncludingInactive(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    /// The first component of type T on the object named so.
    template <class T>
    T& component(const std::string& name) const {
        T* c = object(name).getComponent<T>();
        if (!c) ADD_FAILURE() << name << " has no such component";
        return *c;
    }
    /// True while an object of that name is alive (destroyed ones are gone after their frame).
    bool exists(const std::string& name) const { return world->findObjectIncludingInactive(name) != nullptr; }

    /// The player stands still where the test puts it (no gravity or walking of its own).
    void holdPlayer() { component<engine::FirstPersonController>("Player").setEnabled(false); }
    /// Puts the player's feet at a point (the camera is 1.6 m above them).
    void putPlayer(const engine::Vec3& feet) { object("Player").transform().setPosition(feet); }
    engine::Vec3 cameraPosition() const { return object("PlayerCamera").transform().position(); }

    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index;
    std::unique_ptr<engine::World> world;
    std::vector<int> loads;
};

}  // namespace gametest
