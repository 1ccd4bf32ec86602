/*
 * Translates SDL events into touches and key names on the World's Input, and hands the loop the
 * few events it must act on itself. The mouse and real fingers work alike: a press gets a touch id
 * from Input, which is kept until the release so that later moves reach the same touch. A pressed
 * key is offered to the walking stick first and goes to the other key actions only if the stick
 * does not take it. Both key helpers also need their own call before each step.
 */
#include "app/window/WindowInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

namespace {

// SDL's window coordinates (origin top-left, in window units) to screen pixels (origin
// bottom-left, y up).
engine::Vec2 toScreen(int x, int y, glm::ivec2 window, glm::ivec2 drawable) {
    // With a 1280x720 window and a 2560x1440 drawable both scales are 2, so (100, 50) becomes
    // (200, 1440 - 100) = (200, 1340).
    const float sx = window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.f;
    const float sy = window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy};
}

std::string keyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    // tolower needs a value in unsigned char's range; a plain char may be negative for the bytes
    // of a non-ASCII key name.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

WindowEvent WindowInput::handle(engine::World& world, const SDL_Event& e, glm::ivec2 window,
                                glm::ivec2 drawable) {
    switch (e.type) {
        case SDL_QUIT:
            return WindowEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return WindowEvent::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowEvent::Foreground;
        case SDL_WINDOWEVENT:
            return windowEvent(e.window);
        case SDL_KEYDOWN:
            // A repeated F11 falls through, but key() drops repeats, so holding it toggles once.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return WindowEvent::ToggleFullscreen;
            [[fallthrough]];
        case SDL_KEYUP:
            key(world, e.key);
            return WindowEvent::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            mouse(world, e, window, drawable);
            return WindowEvent::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(world, e.tfinger, drawable);
            return WindowEvent::None;
        default:
            return WindowEvent::None;
    }
}

WindowEvent WindowInput::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowEvent::Background;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            return WindowEvent::Foreground;
        case SDL_WINDOWEVENT_CLOSE:
            return WindowEvent::Quit;
        default:
            return WindowEvent::None;
    }
}

void WindowInput::key(engine::World& world, const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    engine::Input& input = engine::Input::of(world);
    const std::string name = keyName(e.keysym.sym);
    if (e.type == SDL_KEYDOWN) {
        input.keyPress(name);
        if (!walk_.key(name, true)) keys_.keyDown(world, name);
    } else {
        input.keyRelease(name);
        walk_.key(name, false);
    }
}

void WindowInput::mouse(engine::World& world, const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable) {
    engine::Input& input = engine::Input::of(world);
    if (e.type == SDL_MOUSEMOTION) {
        // Motion counts only while the button holds a touch; hovering sends nothing.
        if (mouseFinger_ >= 0)
            input.touchMove(mouseFinger_, toScreen(e.motion.x, e.motion.y, window, drawable));
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return;
    const engine::Vec2 at = toScreen(e.button.x, e.button.y, window, drawable);
    if (e.type == SDL_MOUSEBUTTONDOWN && mouseFinger_ < 0) {
        mouseFinger_ = input.touchDown(at);
    } else if (e.type == SDL_MOUSEBUTTONUP && mouseFinger_ >= 0) {
        // The release may lie away from the last motion event, so the touch is moved there before
        // it is lifted.
        input.touchMove(mouseFinger_, at);
        input.touchUp(mouseFinger_);
        mouseFinger_ = -1;
    }
}

void WindowInput::finger(engine::World& world, const SDL_TouchFingerEvent& e, glm::ivec2 drawable) {
    engine::Input& input = engine::Input::of(world);
    // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on a 2560x1440
    // drawable is (640, 1080).
    const engine::Vec2 at(e.x * static_cast<float>(drawable.x), (1.f - e.y) * static_cast<float>(drawable.y));
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) fingers_.emplace(e.fingerId, input.touchDown(at));
    } else if (it != fingers_.end()) {
        input.touchMove(it->second, at);
        if (e.type == SDL_FINGERUP) {
            input.touchUp(it->second);
            fingers_.erase(it);
        }
    }
}

void WindowInput::beforeFrame(engine::World& world) {
    keys_.beforeFrame(world);
    walk_.beforeFrame(world);
}

// Once the touch ids are forgotten here, a late SDL motion or release finds no touch and is
// ignored, so nothing is lifted twice.
void WindowInput::liftAll(engine::World& world) {
    walk_.releaseAll();
    walk_.beforeFrame(world);  // the stick lets go at once, not only when play resumes
    engine::Input& input = engine::Input::of(world);
    if (mouseFinger_ >= 0) input.touchUp(mouseFinger_);
    mouseFinger_ = -1;
    for (const auto& [sdl, id] : fingers_) input.touchUp(id);
    fingers_.clear();
}

}  // namespace app
