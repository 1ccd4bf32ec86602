#pragma once
// The background of a video's title card: a dark, slowly moving mist with a drifting lamp.
// The title itself is drawn over it as text by the frame renderer.

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"

#include "engine/render/gl/GlProgram.h"

namespace engine {

/// Full-screen moving backdrop of a title card.
class TitleCard {
  public:
    TitleCard() = default;
    ~TitleCard();
    TitleCard(const TitleCard&) = delete;
    TitleCard& operator=(const TitleCard&) = delete;

    bool init(std::string& error);
    /// Draws the backdrop at a moment of the clip over the bound framebuffer.
    void draw(glm::ivec2 size, float clipTime);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLint time_ = -1, resolution_ = -1;
};

}  // namespace engine
