#pragma once
// Plays a headless run, as `run` does, with the windowed renderer drawing one chosen frame
// into a hidden window's off-screen target, and keeps the picture (the shot command and the
// screenshot tests use it).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "app/Script.h"
#include "app/window/GameWindow.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {
class World;
}

namespace app {

/// A renderer in a hidden window that captures one frame of a run.
class FrameCapture {
  public:
    /// Opens the hidden window and the renderer; null with a reason when there is no display.
    static std::unique_ptr<FrameCapture> open(glm::ivec2 size, std::string& error);

    /// Plays the run (its screen size becomes the capture's) and draws frame `frame`; inspect,
    /// when given, sees the World at that frame. Returns the runner's exit status.
    int play(RunOptions options, const Script& script, int frame,
             const std::function<void(const engine::World&)>& inspect = {});
    /// The picture of the frame, or nothing when the run ended before it.
    const std::optional<engine::Screenshot>& picture() const { return picture_; }
    /// What drawing the frame cost.
    const engine::FrameStats& stats() const { return renderer_.stats(); }

  private:
    FrameCapture(std::unique_ptr<GameWindow> window, glm::ivec2 size);
    std::unique_ptr<GameWindow> window_;
    glm::ivec2 size_;
    engine::FrameRenderer renderer_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    std::optional<engine::Screenshot> picture_;
};

}  // namespace app
