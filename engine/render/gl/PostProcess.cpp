/*
 * Runs the screen pass that takes the finished scene texture to the framebuffer the caller has
 * bound. init builds the program and looks up its uniforms once; draw then sets them all each
 * frame. It turns off depth testing and blending and does not restore them, so a later pass must
 * set what it needs.
 */
#include "engine/render/gl/PostProcess.h"

#include "engine/render/gl/Shaders.h"

namespace engine {

PostProcess::~PostProcess() {
    // OpenGL ignores the name 0, so this is harmless if init failed or never ran.
    glDeleteVertexArrays(1, &vao_);
}

bool PostProcess::init(std::string& error) {
    if (!program_.build(shaders::kScreenVertex, shaders::kPostFragment, error)) return false;
    scene_ = program_.uniform("uScene");
    exposure_ = program_.uniform("uExposure");
    glitch_ = program_.uniform("uGlitch");
    bands_ = program_.uniform("uBands");
    time_ = program_.uniform("uTime");
    resolution_ = program_.uniform("uResolution");
    // The core profile refuses to draw without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostProcess::draw(GLuint sceneTexture, glm::ivec2 size, const PostSettings& s) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, size.x, size.y);
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    // The sampler takes the unit's number, 0 for GL_TEXTURE0, not the texture's name.
    glUniform1i(scene_, 0);
    glUniform1f(exposure_, s.exposure);
    glUniform1f(glitch_, s.glitch);
    glUniform1f(bands_, static_cast<float>(s.glitchBands));
    glUniform1f(time_, s.time);
    glUniform2f(resolution_, static_cast<float>(size.x), static_cast<float>(size.y));
    glBindVertexArray(vao_);
    // One triangle with no vertex buffer; the vertex stage has to place its three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
