#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace app {

/// How to open the window.
struct WindowOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool hidden = false;  ///< for screenshots: draw without showing a window
    /// Refuse SDL's stand-in drivers (offscreen, dummy) unless SDL_VIDEODRIVER asks for them:
    /// a player needs a window they can see.
    bool needsDisplay = true;
    std::string title = "Nightward";
};

/// One SDL window with its OpenGL context; closing it ends SDL's video.
class GameWindow {
  public:
    /// Opens the window; null with a reason (no display, no OpenGL 3.3) when it cannot.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Size of the drawable area in pixels.
    glm::ivec2 drawableSize() const;
    /// Shows the frame drawn.
    void swap() { SDL_GL_SwapWindow(window_); }
    /// Switches between a window and the full screen.
    void toggleFullscreen();
    SDL_Window* sdl() const { return window_; }

  private:
    GameWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace app
