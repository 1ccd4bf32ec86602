#pragma once
// The windowed game's loop: SDL's events into the input, one frame of the World in real
// time, then the frame drawn (and, where there is a sound device, heard). Losing focus,
// being minimised or sent to the background flushes the store and holds the game, as a phone
// does; coming back resumes it. Closing the window flushes and ends the loop. Trouble with the
// preference store (its log lines) is shown over the HUD for some seconds.

#include <chrono>
#include <functional>

#include "app/window/GameWindow.h"
#include "app/window/StoreNotice.h"
#include "app/window/WindowInput.h"

namespace engine {
class FrameRenderer;
class World;
}  // namespace engine

namespace app {

/// Runs one World in a window.
class WindowGame {
  public:
    WindowGame(GameWindow& window, engine::World& world, engine::FrameRenderer& renderer);

    /// Loops until the window closes or the game quits; returns the exit status (0).
    int run();
    /// One pass of the loop: events, a frame (unless held), the drawing. False once the game ends.
    bool frame();
    /// True while the game is held in the background.
    bool held() const { return held_; }
    /// The store's notice drawn over the HUD (empty text when there is none).
    const StoreNotice& notice() const { return notice_; }
    /// Calls fn after each frame is drawn (the sound output hears the World there).
    void afterFrame(std::function<void(const engine::World&, bool held)> fn) { afterFrame_ = std::move(fn); }

  private:
    void goToBackground();
    float frameSeconds();
    void paceFrame() const;
    int language() const;

    GameWindow& window_;
    engine::World& world_;
    engine::FrameRenderer& renderer_;
    WindowInput input_;
    StoreNotice notice_;
    std::function<void(const engine::World&, bool)> afterFrame_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    bool held_ = false;
    bool running_ = true;
};

}  // namespace app
