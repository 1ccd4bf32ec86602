/*
 * Draws a frame by one of two paths, then lays the HUD over it. While a video plays, its title
 * card goes straight to the output. Otherwise the World is gathered into the draw list, drawn into
 * the scene renderer's texture at the quality's scale, and post-processed onto the output at
 * window size. init must succeed before render, because it creates the HUD that both paths use.
 */
#include "engine/render/gl/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ScreenComfort.h"
#include "engine/render/Volume.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

namespace {

// Exposure and glitch of the active post-processing volumes, by their weights.
PostSettings postSettings(const World& world, const RenderQuality& quality) {
    PostSettings s;
    const ScreenComfort* comfort = ScreenComfort::find(world);  // the player may want no flashing
    world.forEachActive<Volume>([&](const Volume& v) {
        const float w = std::clamp(v.weight, 0.f, 1.f);
        // Exposures add up across volumes: 1.0 at weight 0.5 and 0.4 at weight 1 give 0.9.
        if (const ColorAdjustments* c = v.colorAdjustments()) s.exposure += c->postExposure * w;
        // The strongest weighted glitch wins instead of a sum: 0.4 at weight 1 beats 0.8 at weight
        // 0.25, which counts as 0.2. Without a ScreenComfort the effect's own intensity is used.
        if (const DigitalGlitch* g = v.digitalGlitch())
            s.glitch = std::max(s.glitch, (comfort ? comfort->glitchIntensity(*g) : g->intensity) * w);
    });
    s.glitch = std::clamp(s.glitch, 0.f, 1.f);
    s.glitchBands = quality.glitchBands;
    // Wrapped while still a double, since a float loses fine steps as it grows; 1234.5 seconds
    // becomes 234.5.
    s.time = static_cast<float>(std::fmod(world.time().unscaledTime, 1000.0));
    return s;
}

RenderQuality qualityOf(const World& world) {
    const QualitySettings* q = world.system<QualitySettings>();
    // Without settings this takes level 5, the same level a new QualitySettings starts with.
    return RenderQuality::forLevel(q ? q->qualityLevel() : 5);
}

}  // namespace

const VideoPlayer* playingVideo(const World& world) {
    const VideoPlayer* found = nullptr;
    world.forEachActive<VideoPlayer>([&](const VideoPlayer& p) {
        // The clip test matters to the title card, which reads the clip without checking it again.
        if (!found && p.isPlaying() && p.clip) found = &p;
    });
    return found;
}

FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::init(const std::string& fontPath, std::string& error) {
    // The font is opened before the HUD renderer is built on it; the first step that fails ends
    // the chain.
    if (!fonts_.open(fontPath, error)) return false;
    hud_ = std::make_unique<HudRenderer>(fonts_);
    return scene_.init(error) && post_.init(error) && titleCard_.init(error) && hud_->init(error);
}

void FrameRenderer::render(const World& world, glm::ivec2 windowSize, int language, GLuint output) {
    // A minimised window can report a size of 0, which would make the aspect ratio divide by zero.
    windowSize = glm::max(windowSize, glm::ivec2(1));
    stats_ = {};
    if (const VideoPlayer* video = playingVideo(world))
        renderTitleCard(*video, windowSize, language, output);
    else
        renderScene(world, windowSize, output);
    hud_->draw(world, windowSize);
    stats_.drawCalls += hud_->drawCalls();
}

void FrameRenderer::renderScene(const World& world, glm::ivec2 windowSize, GLuint output) {
    const RenderQuality quality = qualityOf(world);
    list_.gather(world, quality.maxLights);
    // At scale 0.75 a 1920 by 1080 window gives a 1440 by 810 view; the outer max keeps a tiny
    // window from rounding to 0.
    const glm::ivec2 viewSize = glm::max(
        glm::ivec2(glm::round(glm::vec2(windowSize) * std::clamp(quality.resolutionScale, 0.1f, 1.f))),
        glm::ivec2(1));
    // The aspect comes from the window, not the rounded view size, because the picture is
    // stretched to the window afterwards.
    scene_.draw(list_, quality, viewSize,
                static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y));
    // Bound after the scene pass, so that the post-process draw lands in the output.
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    post_.draw(scene_.colorTexture(), windowSize, postSettings(world, quality));
    // The extra one is the post-process triangle; render adds the HUD's calls later.
    stats_.drawCalls = scene_.drawCalls() + 1;
    stats_.triangles = scene_.triangles();
    stats_.batches = static_cast<int>(list_.batches.size());
    stats_.lights = static_cast<int>(list_.lights.size());
}

void FrameRenderer::renderTitleCard(const VideoPlayer& player, glm::ivec2 windowSize, int language,
                                    GLuint output) {
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    titleCard_.draw(windowSize, static_cast<float>(player.time()));
    // The title fades in over the first second and out over the last.
    const float t = static_cast<float>(player.time()), end = static_cast<float>(player.length());
    // In a 10 second video alpha is 0.25 at 0.25 s, 1 at 5 s and 0.4 at 9.6 s. One shorter than 2
    // seconds never reaches full strength.
    const float alpha = std::clamp(std::min(t, end - t), 0.f, 1.f);
    const glm::vec2 size(windowSize);
    const ScreenRect band{{size.x * 0.1f, size.y * 0.45f}, {size.x * 0.9f, size.y * 0.65f}};
    // The text height is a fourteenth of the window, 77 for 1080 pixels, and never below 12.
    hud_->drawText(player.clip->title(language), band, std::max(12, windowSize.y / 14),
                   {0.85f, 0.82f, 0.76f, alpha}, windowSize);
    stats_.drawCalls = 2;
}

}  // namespace engine
