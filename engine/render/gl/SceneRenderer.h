#pragma once
// Draws a frame's draw list into an off-screen target: the torch's shadow map first (when
// the quality grants it), then every batch as one instanced draw, lit and fogged.

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ShapeMeshes.h"

namespace engine {

/// The 3D pass of the windowed renderer.
class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the programs and makes the meshes; false with a reason when the driver refuses.
    bool init(std::string& error);
    /// Draws the list into the colour target at the given size (pixels); aspect is the window's.
    void draw(const DrawList& list, const RenderQuality& quality, glm::ivec2 size, float aspect);
    /// The colour of the last draw (linear, high range), for post-processing.
    GLuint colorTexture() const { return color_; }
    /// Draw calls of the last draw (the shadow pass included).
    int drawCalls() const { return drawCalls_; }
    /// Triangles of the last draw.
    long triangles() const { return triangles_; }

  private:
    struct SceneUniforms {
        GLint viewProjection, capsule, eye, color, pattern, patternScale, emission, specular, ambient,
            fogColor, fogDensity, lightCount, lightPosition, lightColor, lightDirection, shadowLight,
            shadowMap, shadowMatrix;
    };
    void resizeTarget(glm::ivec2 size);
    void resizeShadowMap(int size);
    glm::mat4 shadowPass(const LightDraw& light, const DrawList& list, int mapSize);
    void setLights(const DrawList& list, int shadowLight, const glm::mat4& shadowMatrix);
    void drawBatches(const DrawList& list);

    std::unique_ptr<ShapeMeshes> meshes_;
    GlProgram scene_, depth_;
    SceneUniforms u_{};
    GLint depthViewProjection_ = -1, depthCapsule_ = -1;
    GLuint framebuffer_ = 0, color_ = 0, depthBuffer_ = 0;
    glm::ivec2 targetSize_{0};
    GLuint shadowFramebuffer_ = 0, shadowMap_ = 0;
    int shadowMapSize_ = 0;
    int drawCalls_ = 0;
    long triangles_ = 0;
};

}  // namespace engine
