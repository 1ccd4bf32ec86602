/*
 * Covers the viewport with one triangle that the shaders shape and colour from the clip time and
 * size. It needs a current GL context and a successful init before draw.
 */
#include "engine/render/gl/TitleCard.h"

#include "engine/render/gl/Shaders.h"

namespace engine {

TitleCard::~TitleCard() {
    glDeleteVertexArrays(1, &vao_);
}

bool TitleCard::init(std::string& error) {
    if (!program_.build(shaders::kScreenVertex, shaders::kTitleCardFragment, error)) return false;
    time_ = program_.uniform("uTime");
    resolution_ = program_.uniform("uResolution");
    // No attribute is set up, but a core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &vao_);
    return true;
}

void TitleCard::draw(glm::ivec2 size, float clipTime) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, size.x, size.y);
    program_.use();
    glUniform1f(time_, clipTime);
    glUniform2f(resolution_, static_cast<float>(size.x), static_cast<float>(size.y));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
