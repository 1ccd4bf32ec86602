/*
 * Draws one frame of a headless run and keeps it as a picture. open makes the window first, since
 * the renderer and the target need its OpenGL context. play then runs the script through a Runner
 * whose frame callback draws the chosen frame off screen and stores it in picture_, which also
 * serves as the sign that the frame has been taken.
 */
#include "app/window/FrameCapture.h"

#include "app/Runner.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

namespace app {

FrameCapture::FrameCapture(std::unique_ptr<GameWindow> window, glm::ivec2 size)
    : window_(std::move(window)), size_(size) {}

std::unique_ptr<FrameCapture> FrameCapture::open(glm::ivec2 size, std::string& error) {
    WindowOptions options;
    options.size = size;
    options.hidden = true;
    options.needsDisplay = false;  // SDL's off-screen driver draws as well as any
    std::unique_ptr<GameWindow> window = GameWindow::open(options, error);
    if (!window) return nullptr;
    std::unique_ptr<FrameCapture> capture(new FrameCapture(std::move(window), size));
    if (!capture->renderer_.init(engine::FontLibrary::defaultPath(), error)) return nullptr;
    capture->target_ = std::make_unique<engine::OffscreenTarget>(size);
    if (!capture->target_->complete()) {
        error = "the driver refuses an off-screen framebuffer";
        return nullptr;
    }
    return capture;
}

int FrameCapture::play(RunOptions options, const Script& script, int frame,
                       const std::function<void(const engine::World&)>& inspect) {
    // Without this, a second run that ends before its frame would still show the first run's
    // picture.
    picture_.reset();
    options.screen = glm::vec2(size_);
    options.frames = frame;  // the run ends with the captured frame
    Runner runner(options, stdout);
    runner.onFrame([&](const engine::World& world) {
        if (picture_ || world.time().frameCount != static_cast<uint64_t>(frame)) return;
        // A world without a store is drawn in language 0.
        const int language = world.prefs() ? world.prefs()->getInt(game::Keys::Lang, 0) : 0;
        renderer_.render(world, size_, language, target_->framebuffer());
        glFinish();
        picture_ = engine::Screenshot::capture(size_.x, size_.y);
        if (inspect) inspect(world);
    });
    return runner.run(script);
}

}  // namespace app
