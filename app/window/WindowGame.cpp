/*
 * Drives one World against the real clock. Each pass drains the SDL events, steps the World by the
 * time since the last pass unless the game is held, draws it with the store's notice on top, swaps
 * and waits. The held flag is raised by going to the background and dropped by a foreground event;
 * drawing and the notice's countdown go on while it is set. Quitting, by the window or by the
 * World, flushes the store and ends the loop.
 */
#include "app/window/WindowGame.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gl/FrameRenderer.h"
#include "game/state/Keys.h"

namespace app {

namespace {

constexpr float kLongestFrame = 0.1f;  // a stall plays on as a tenth of a second, not a leap

}  // namespace

WindowGame::WindowGame(GameWindow& window, engine::World& world, engine::FrameRenderer& renderer)
    : window_(window), world_(world), renderer_(renderer) {}

int WindowGame::run() {
    while (frame()) {
    }
    return 0;
}

float WindowGame::frameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.f, kLongestFrame);
}

int WindowGame::language() const {
    return world_.prefs() ? world_.prefs()->getInt(game::Keys::Lang, 0) : 0;
}

void WindowGame::goToBackground() {
    // Losing focus and being minimised both arrive as Background; only the first lifts the input
    // and flushes.
    if (held_) return;
    held_ = true;
    input_.liftAll(world_);
    world_.enterBackground();  // flushes the store
}

void WindowGame::paceFrame() const {
    // The player's frame-rate cap (30 saves battery): wait out the rest of the frame's share.
    const int cap = world_.time().targetFrameRate;
    if (cap <= 0) return;
    // At a cap of 30 the share is about 33.3 ms, counted from last_, the time frameSeconds took in
    // this pass; a frame that used more does not wait.
    const auto share = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(last_ + share);
}

bool WindowGame::frame() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    const glm::ivec2 drawable = window_.drawableSize();
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) {
        switch (input_.handle(world_, e, {w, h}, drawable)) {
            case WindowEvent::Quit:
                running_ = false;
                break;
            case WindowEvent::Background:
                goToBackground();
                break;
            case WindowEvent::Foreground:
                held_ = false;
                break;
            case WindowEvent::ToggleFullscreen:
                window_.toggleFullscreen();
                break;
            case WindowEvent::None:
                break;
        }
    }
    if (!running_ || world_.quitRequested()) {
        if (world_.prefs()) world_.prefs()->flush();
        return false;
    }
    // Read while held too, so that last_ keeps moving and the first step after resuming covers
    // only one pass.
    const float seconds = frameSeconds();
    if (!held_) {
        engine::Input::of(world_).setScreenSize(glm::vec2(drawable));
        input_.beforeFrame(world_);
        world_.step(seconds);
    }
    const int lang = language();
    renderer_.render(world_, drawable, lang);
    notice_.read(engine::Log::lines());  // the store's lines of the start, and of a failed flush
    notice_.pass(seconds);
    notice_.draw(renderer_.hud(), drawable, lang);
    window_.swap();
    if (afterFrame_) afterFrame_(world_, held_);
    if (held_)
        SDL_Delay(50);  // nothing moves while held: spare the machine
    else
        paceFrame();
    return true;
}

}  // namespace app
