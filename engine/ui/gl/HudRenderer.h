#pragma once
// Draws the canvases over the 3D view at the window's size, lowest sorting order first:
// images (tint, fill amount; round for the stick's sprites), labels (size, alignment,
// wrapping, line breaks, five scripts), buttons dimmed while pressed or disabled, sliders.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/gl/FontLibrary.h"
#include "engine/ui/gl/TextTextures.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Input;
class RectTransform;
class Slider;
class World;

/// The HUD pass of the windowed renderer.
class HudRenderer {
  public:
    explicit HudRenderer(FontLibrary& fonts) : texts_(fonts) {}
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    bool init(std::string& error);
    /// Draws every active canvas of the World over the bound framebuffer of the given size.
    void draw(const World& world, glm::ivec2 size);
    /// Draws one text centred in a screen rectangle (title cards).
    void drawText(std::string_view text, const ScreenRect& rect, int pixelSize, Color tint, glm::ivec2 size);
    /// Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }

  private:
    void begin(glm::ivec2 size);
    void drawTree(const GameObject& object, const Input* input);
    void drawImage(const Image& image, const ScreenRect& rect, const Input* input);
    void drawLabel(const Label& label, const ScreenRect& rect, float scale);
    void drawSlider(const Slider& slider, const ScreenRect& rect);
    void quad(const ScreenRect& rect, GLuint texture, Color tint, float fill = 1.f, bool round = false);

    TextTextures texts_;
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, white_ = 0;
    GLint rect_ = -1, screen_ = -1, texture_ = -1, tint_ = -1, fill_ = -1, round_ = -1;
    struct CanvasDraw {
        int sortingOrder;
        size_t place;  // among the active canvases: equal orders draw in the scene's order
        const Canvas* canvas;
    };
    std::vector<CanvasDraw> canvases_;  // reused each frame
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
