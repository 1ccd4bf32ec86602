#pragma once
// What each test of the window's loop starts from: a window of the test's size, its renderer
// and a store on a temporary file. The test makes the world and the game on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/window/GameWindow.h"
#include "app/window/WindowGame.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/FrameRenderer.h"

namespace windowtest {

class WindowTest : public ::testing::Test {
  protected:
    explicit WindowTest(std::string_view folderPrefix) : folder(folderPrefix) {}

    /// Opens the window, the renderer and the store (call under ASSERT_NO_FATAL_FAILURE).
    void openWindow(glm::ivec2 size) {
        engine::Log::clear();
        std::string error;
        app::WindowOptions options;
        options.size = size;
        window = app::GameWindow::open(options, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(renderer.init(engine::FontLibrary::defaultPath(), error)) << error;
        prefs = engine::Prefs::open(folder.file("prefs.db"));
        ASSERT_TRUE(prefs);
    }
    void TearDown() override {
        game.reset();
        world.reset();
    }
    /// Plays n frames of the window's loop; each must go on.
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(game->frame());
    }

    engine::TemporaryFolder folder;
    std::unique_ptr<app::GameWindow> window;
    engine::FrameRenderer renderer;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<app::WindowGame> game;
};

}  // namespace windowtest
