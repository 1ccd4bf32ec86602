/*
 * Creates a framebuffer with colour and depth renderbuffers and frees all three with the object.
 * Renderbuffers can be drawn to and read back but not sampled as textures. Creating, checking and
 * destroying it need the same OpenGL context to be current.
 */
#include "engine/render/gl/OffscreenTarget.h"

namespace engine {

// A side of 0 or less becomes 1, so the storage is never empty.
OffscreenTarget::OffscreenTarget(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    // The new framebuffer stays bound after construction, so later drawing goes to it until
    // another is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

bool OffscreenTarget::complete() const {
    // The status is asked of the bound framebuffer, so this const check also changes the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace engine
