#pragma once
// The screen effects over the 3D view: the digital glitch, the exposure (the gamma setting),
// a tone curve, the vignette and a film grain; draws into the window's framebuffer.

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Math.h"

#include "engine/render/gl/GlProgram.h"

namespace engine {

/// Settings of one post-processing pass.
struct PostSettings {
    float exposure = 0.f;  ///< stops
    float glitch = 0.f;    ///< 0..1
    int glitchBands = 48;
    float time = 0.f;
};

/// The full-screen post-processing pass.
class PostProcess {
  public:
    PostProcess() = default;
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    bool init(std::string& error);
    /// Draws the scene texture over the bound framebuffer's viewport of the given size.
    void draw(GLuint sceneTexture, glm::ivec2 size, const PostSettings& settings);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLint scene_ = -1, exposure_ = -1, glitch_ = -1, bands_ = -1, time_ = -1, resolution_ = -1;
};

}  // namespace engine
