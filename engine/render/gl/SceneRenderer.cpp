/*
 * Renders a draw list into a half-float colour texture that a later pass reads through
 * colorTexture(). init() has to succeed before draw(), which uploads the instances once so that
 * the shadow pass and the lit pass can both read them by batch range. The shadow pass returns a
 * matrix from world to shadow-map coordinates, and setLights() hands it to the fragment shader
 * along with the light arrays. Both targets are rebuilt only when their size changes, and the
 * counters restart with each draw.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

// The engine's cameras look along +z with +x to the right; OpenGL's eye space looks along -z.
glm::mat4 viewMatrix(const ViewDraw& v) {
    // The inverse rotation and the negated position bring the world into the camera's frame, then
    // the scale flips z: a point 5 units ahead goes from z = 5 to z = -5, the side
    // glm::perspective shows. The flip also mirrors triangle winding.
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::mat4_cast(glm::inverse(v.rotation)) *
           glm::translate(glm::mat4(1.f), -v.position);
}

}  // namespace

// Needs the GL context to be current, also for the meshes, which are released as a member after
// this body. GL ignores names that are still 0.
SceneRenderer::~SceneRenderer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowMap_);
}

bool SceneRenderer::init(std::string& error) {
    if (!scene_.build(shaders::kSceneVertex, shaders::kSceneFragment, error)) return false;
    if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    GlProgram& p = scene_;
    // The values fill SceneUniforms by position, and its fields are all GLint, so a swapped or
    // missing entry compiles and sends data to the wrong uniform. Change both lists together.
    u_ = {p.uniform("uViewProjection"), p.uniform("uCapsule"),    p.uniform("uEye"),
          p.uniform("uColor"),          p.uniform("uPattern"),    p.uniform("uPatternScale"),
          p.uniform("uEmission"),       p.uniform("uSpecular"),   p.uniform("uAmbient"),
          p.uniform("uFogColor"),       p.uniform("uFogDensity"), p.uniform("uLightCount"),
          p.uniform("uLightPosition"),  p.uniform("uLightColor"), p.uniform("uLightDirection"),
          p.uniform("uShadowLight"),    p.uniform("uShadowMap"),  p.uniform("uShadowMatrix")};
    depthViewProjection_ = depth_.uniform("uViewProjection");
    depthCapsule_ = depth_.uniform("uCapsule");
    meshes_ = std::make_unique<ShapeMeshes>();
    glGenFramebuffers(1, &framebuffer_);
    glGenFramebuffers(1, &shadowFramebuffer_);
    return true;
}

void SceneRenderer::resizeTarget(glm::ivec2 size) {
    if (size == targetSize_) return;
    targetSize_ = size;
    // Deleting name 0 on the first call does nothing. A resize creates a new texture, so a name
    // taken earlier from colorTexture() is stale afterwards and has to be fetched again.
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Half floats keep light sums above 1, which an 8-bit target would clip before the exposure is
    // applied.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size.x, size.y, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
}

void SceneRenderer::resizeShadowMap(int size) {
    if (size == shadowMapSize_) return;
    shadowMapSize_ = size;
    glDeleteTextures(1, &shadowMap_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The scene shader reads this map through a sampler2DShadow, which needs compare mode: a
    // lookup returns how far the given depth passes "less or equal", not the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // This framebuffer has no colour attachment, so colour drawing and reading are switched off
    // for it; GL 3.3 would otherwise call it incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

glm::mat4 SceneRenderer::shadowPass(const LightDraw& light, const DrawList& list, int mapSize) {
    resizeShadowMap(mapSize);
    // lookAt needs an up vector that is not parallel to the view direction. For a light pointing
    // straight down (y = -1) the usual y axis would give a zero cross product, so z takes over.
    const glm::vec3 up = std::abs(light.direction.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(light.position, light.position + light.direction, up);
    // The clamp keeps the full opening between about 5 degrees (cosine 0.999) and 174 degrees
    // (cosine 0.05), since a perspective of 0 or 180 degrees has no usable matrix.
    const float cone = 2.f * std::acos(std::clamp(light.cosHalfAngle, 0.05f, 0.999f));
    const glm::mat4 projection = glm::perspective(cone, 1.f, 0.05f, std::max(light.range, 0.1f));
    const glm::mat4 lightViewProjection = projection * view;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, mapSize, mapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    depth_.use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const DrawBatch& b : list.batches) {
        glUniform1i(depthCapsule_, b.shape == Shape::Capsule ? 1 : 0);
        meshes_->draw(b.shape, b.first, b.count);
        ++drawCalls_;
    }
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and stored depth: -1 becomes 0
    // and 1 becomes 1. It works before the divide by w, which the fragment shader does itself.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    return toTexture * lightViewProjection;
}

void SceneRenderer::setLights(const DrawList& list, int shadowLight, const glm::mat4& shadowMatrix) {
    std::array<glm::vec4, RenderQuality::kMostLights> position{}, colour{}, direction{};
    // Lights past the limit are dropped in list order, so the first light, the one that may cast a
    // shadow, is kept. Unused slots stay zero.
    const int count = std::min(static_cast<int>(list.lights.size()), RenderQuality::kMostLights);
    for (int i = 0; i < count; ++i) {
        const LightDraw& l = list.lights[static_cast<size_t>(i)];
        position[i] = glm::vec4(l.position, l.range);
        colour[i] = glm::vec4(l.color, l.type == LightType::Spot ? 1.f : 0.f);
        // The shader compares a dot product with this cosine and does not normalise the direction,
        // so it has to arrive at unit length.
        direction[i] = glm::vec4(l.direction, l.cosHalfAngle);
    }
    glUniform1i(u_.lightCount, count);
    glUniform4fv(u_.lightPosition, RenderQuality::kMostLights, glm::value_ptr(position[0]));
    glUniform4fv(u_.lightColor, RenderQuality::kMostLights, glm::value_ptr(colour[0]));
    glUniform4fv(u_.lightDirection, RenderQuality::kMostLights, glm::value_ptr(direction[0]));
    glUniform1i(u_.shadowLight, shadowLight);
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(u_.shadowMap, 0);
}

void SceneRenderer::drawBatches(const DrawList& list) {
    for (const DrawBatch& b : list.batches) {
        const Material& m = *b.material;
        glUniform1i(u_.capsule, b.shape == Shape::Capsule ? 1 : 0);
        glUniform3f(u_.color, m.color.r, m.color.g, m.color.b);
        glUniform1i(u_.pattern, static_cast<int>(m.pattern));
        glUniform1f(u_.patternScale, m.patternScale);
        const float e = m.emissionStrength;
        glUniform3f(u_.emission, m.emission.r * e, m.emission.g * e, m.emission.b * e);
        glUniform1f(u_.specular, m.specular);
        meshes_->draw(b.shape, b.first, b.count);
        ++drawCalls_;
        // Only the lit pass adds triangles, while drawCalls_ also counts the shadow pass.
        triangles_ += static_cast<long>(meshes_->triangles(b.shape)) * b.count;
    }
}

void SceneRenderer::draw(const DrawList& list, const RenderQuality& quality, glm::ivec2 size, float aspect) {
    drawCalls_ = 0;
    triangles_ = 0;
    // At least one pixel each way also differs from the initial targetSize_ of 0, so the first
    // draw always allocates the target.
    size = glm::max(size, glm::ivec2(1));
    resizeTarget(size);
    if (!shadowMap_) resizeShadowMap(1);  // a sampler must always have a texture behind it
    meshes_->uploadInstances(list.instances);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    int shadowLight = -1;
    glm::mat4 shadowMatrix(1.f);
    // Only light 0 is considered for a shadow. With -1 the shader's light index matches nothing
    // and the shadow map is not looked up.
    if (quality.torchShadows && !list.lights.empty() && list.lights[0].shadows) {
        shadowMatrix = shadowPass(list.lights[0], list, quality.shadowMapSize);
        shadowLight = 0;
    }

    // The shadow pass leaves its own framebuffer and viewport set, so both are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    glClearColor(list.background.x, list.background.y, list.background.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the target still holds the cleared background, so a later pass has a
    // defined picture to read.
    if (!list.view.hasCamera) return;
    const ViewDraw& v = list.view;
    // The near plane is held above zero because a perspective matrix with near = 0 loses all depth
    // resolution.
    const glm::mat4 projection =
        glm::perspective(glm::radians(v.fieldOfView), aspect, std::max(v.nearPlane, 0.01f), v.farPlane);
    const glm::mat4 viewProjection = projection * viewMatrix(v);
    scene_.use();
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u_.eye, 1, glm::value_ptr(v.position));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(list.ambient));
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(list.fogColor));
    glUniform1f(u_.fogDensity, list.fogDensity);
    setLights(list, shadowLight, shadowMatrix);
    drawBatches(list);
}

}  // namespace engine
