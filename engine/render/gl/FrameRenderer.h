#pragma once
// Draws one frame of a World into the current OpenGL framebuffer: the 3D view at the
// quality's resolution with its post-processing, or a video's title card while one plays,
// then the HUD. It only reads the World.

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/gl/PostProcess.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/TitleCard.h"
#include "engine/ui/gl/FontLibrary.h"
#include "engine/ui/gl/HudRenderer.h"

namespace engine {

class VideoPlayer;
class World;

/// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
    int batches = 0;
    int lights = 0;
};

/// The windowed renderer of a World (needs a current OpenGL 3.3 core context).
class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Builds the programs and opens the font; false with a reason when something is missing.
    bool init(const std::string& fontPath, std::string& error);
    /// Draws the World's frame over a window of this many pixels. language picks the titles of
    /// title cards (0 English, 1 Japanese, 2 Chinese, 3 Korean, 4 Russian). The picture goes
    /// to the output framebuffer (0: the window's).
    void render(const World& world, glm::ivec2 windowSize, int language, GLuint output = 0);
    const FrameStats& stats() const { return stats_; }
    /// The font the HUD draws with (the glyph test asks it).
    FontLibrary& fonts() { return fonts_; }
    /// The HUD pass, for the window's own notices drawn over the frame.
    HudRenderer& hud() { return *hud_; }

  private:
    void renderScene(const World& world, glm::ivec2 windowSize, GLuint output);
    void renderTitleCard(const VideoPlayer& player, glm::ivec2 windowSize, int language, GLuint output);

    FontLibrary fonts_;
    SceneRenderer scene_;
    PostProcess post_;
    TitleCard titleCard_;
    std::unique_ptr<HudRenderer> hud_;
    DrawList list_;
    FrameStats stats_;
};

/// The video player showing now (the first playing one with a clip), or null.
const VideoPlayer* playingVideo(const World& world);

}  // namespace engine
