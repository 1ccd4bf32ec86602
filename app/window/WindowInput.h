#pragma once
// SDL2's events into the game's input: the left mouse button as a finger (down, move, up),
// real touches as fingers, keys by name, and the window's lifecycle for the game loop.

#include <SDL2/SDL.h>

#include <map>

#include "app/window/KeyActions.h"
#include "app/window/KeyStick.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace app {

/// What an event means for the game loop.
enum class WindowEvent { None, Quit, Background, Foreground, ToggleFullscreen };

/// Feeds one World's input from SDL events.
class WindowInput {
  public:
    /// Handles one event; window is the window's size in SDL units, drawable its size in pixels.
    WindowEvent handle(engine::World& world, const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable);
    /// Per-frame work of held gestures (the shake, the walking keys); call before each frame.
    void beforeFrame(engine::World& world);
    /// Lifts every finger and forgets the held keys (when the window loses focus mid-gesture).
    void liftAll(engine::World& world);

  private:
    void key(engine::World& world, const SDL_KeyboardEvent& e);
    void mouse(engine::World& world, const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable);
    void finger(engine::World& world, const SDL_TouchFingerEvent& e, glm::ivec2 drawable);
    static WindowEvent windowEvent(const SDL_WindowEvent& e);

    KeyActions keys_;
    KeyStick walk_;
    int mouseFinger_ = -1;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace app
