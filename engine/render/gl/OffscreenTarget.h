#pragma once
// A framebuffer of its own (colour and depth) to draw a frame into without a visible window.

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

/// An RGBA8 colour and 24-bit depth framebuffer of a fixed size.
class OffscreenTarget {
  public:
    explicit OffscreenTarget(glm::ivec2 size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    GLuint framebuffer() const { return framebuffer_; }
    glm::ivec2 size() const { return size_; }
    /// True when the driver accepted the framebuffer.
    bool complete() const;

  private:
    glm::ivec2 size_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
