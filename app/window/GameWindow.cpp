/*
 * Opens an SDL window with an OpenGL 3.3 core context and closes both again. open starts SDL,
 * checks the driver, then makes the window and the context; a failure on the way undoes what was
 * already made, since no GameWindow exists yet to do it. After that the destructor takes over. It
 * ends SDL for the whole process, so closing one window would pull SDL from under another.
 */
#include "app/window/GameWindow.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace app {

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is turned into a finger by us
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and touches are not echoed as mouse clicks
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as not set.
        return value && *value;
    };
    if (options.needsDisplay && !named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_Init can succeed on a driver that shows nothing, so its success does not prove there is
    // a display; the driver's name is checked as well.
    const bool standIn =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (options.needsDisplay && standIn && !named("SDL_VIDEODRIVER")) {
        error = "no display (SDL found only its " + std::string(driver) + " driver)";
        SDL_Quit();
        return nullptr;
    }
    // These attributes apply to windows and contexts made later, so they must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // The version is read from the context SDL has just made current, so the null test must come
    // first. 33 means 3.3; a 3.1 context gives 31 and is refused.
    if (!context || epoxy_gl_version() < 33) {
        error = std::string("no OpenGL 3.3 core context: ") +
                (context ? "the driver offers less" : SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<GameWindow>(new GameWindow(window, context));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

// On a high-DPI display this can exceed the window's size: 1280x720 at a scale of 2 gives
// 2560x1440.
glm::ivec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GameWindow::toggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of
    // full screen counts as full.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace app
