#pragma once
// What each test of the window's loop starts from: a window of the test's size, its renderer
// and a store on a temporary file. The test makes the world (with a screen-wide canvas if it
// draws a HUD) and the game on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/window/GameWindow.h"
#include "app/window/WindowGame.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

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
    /// Makes the world on the store, its input told the screen's size.
    void makeWorld(glm::ivec2 size) {
        world = std::make_unique<engine::World>(prefs.get());
        engine::Input::of(*world).setScreenSize(glm::vec2(size));
    }
    /// A canvas of this reference size whose rect covers the whole screen.
    engine::GameObject& addScreenCanvas(glm::ivec2 size) {
        engine::GameObject& canvas = world->createObject("Canvas");
        canvas.addComponent<engine::Canvas>().referenceResolution = glm::vec2(size);
        fillParent(canvas.addComponent<engine::RectTransform>());
        return canvas;
    }
    /// Stretches a rect over the whole of its parent.
    static void fillParent(engine::RectTransform& rect) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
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
