/*
 * Draws the HUD as tinted rectangles, one draw call each, with a single shader program. init must
 * succeed first, as it makes the program, the unit square and the white texture that the other
 * methods use. draw collects the active canvases in a reused list, sorts them and walks the object
 * tree of each; images, sliders and labels all end in quad. Label textures come from the text
 * cache, stamped with the frame number that draw advances, and draw lets the cache drop old ones
 * at the end.
 */
#include "engine/ui/gl/HudRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Sprites drawn as discs: the stick's base and knob, round buttons.
bool roundSprite(const std::string& sprite) {
    // A word matches anywhere in the name and case counts: "joystick_base" is round because of
    // "stick", while "Knob" does not match "knob".
    for (const char* word : {"circle", "round", "knob", "stick", "disc", "dot"})
        if (sprite.find(word) != std::string::npos) return true;
    return false;
}

// Without an input system nothing counts as touched. A touch in its Ended phase is left out, so a
// button stops being dimmed in the frame the finger lifts.
bool touchedInside(const Input* input, const ScreenRect& rect) {
    if (!input) return false;
    for (const Touch& t : input->touches())
        if (t.phase != TouchPhase::Ended && rect.contains(t.position)) return true;
    return false;
}

Color scaled(Color c, float rgb, float alpha) {
    return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha};
}

}  // namespace

// The GL context has to be current here. Names that are still 0, as when init did not run, are
// ignored by the glDelete calls.
HudRenderer::~HudRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &corners_);
    glDeleteTextures(1, &white_);
}

bool HudRenderer::init(std::string& error) {
    if (!program_.build(shaders::kHudVertex, shaders::kHudFragment, error)) return false;
    rect_ = program_.uniform("uRect");
    screen_ = program_.uniform("uScreen");
    texture_ = program_.uniform("uTexture");
    tint_ = program_.uniform("uTint");
    fill_ = program_.uniform("uFill");
    round_ = program_.uniform("uRound");
    // Two triangles that cover the square from 0,0 to 1,1. quad sends the real position and size
    // as a uniform, so this buffer is filled once.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, which this texture does not have; without this
    // line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void HudRenderer::begin(glm::ivec2 size) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.x, size.y);
    program_.use();
    glUniform2f(screen_, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void HudRenderer::quad(const ScreenRect& r, GLuint texture, Color tint, float fill, bool round) {
    // Fully transparent quads are skipped and do not count in drawCalls_.
    if (tint.a <= 0.f) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(rect_, r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
    glUniform4f(tint_, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(fill_, fill);
    glUniform1f(round_, round ? 1.f : 0.f);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

void HudRenderer::draw(const World& world, glm::ivec2 size) {
    drawCalls_ = 0;
    ++frame_;
    canvases_.clear();
    world.forEachActive<Canvas>([&](const Canvas& c) {
        // The list's size before the push is the canvas's place: 0, 1, 2 in the order of the
        // visit.
        canvases_.push_back({c.sortingOrder, canvases_.size(), &c});
    });
    // std::sort with the place as the last key: stable_sort would allocate a buffer each frame.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasDraw& a, const CanvasDraw& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.place < b.place;
    });
    begin(size);
    const Input* input = world.system<Input>();
    for (const CanvasDraw& c : canvases_) drawTree(c.canvas->gameObject(), input);
    // Runs after the drawing, so the texts used in this frame already carry its number and stay.
    texts_.collect(frame_);
}

// An inactive object hides its whole subtree. An object without a RectTransform draws nothing
// itself, but its children are still visited, and they are drawn over their parent.
void HudRenderer::drawTree(const GameObject& object, const Input* input) {
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        const ScreenRect rect = rt->screenRect();
        if (const Image* image = object.getComponent<Image>(); image && image->visible())
            drawImage(*image, rect, input);
        if (const Slider* slider = object.getComponent<Slider>(); slider && slider->isActiveAndEnabled())
            drawSlider(*slider, rect);
        if (const Label* label = object.getComponent<Label>(); label && label->visible())
            drawLabel(*label, rect, rt->scaleFactor());
    }
    for (const Transform* child : object.transform().children()) drawTree(child->gameObject(), input);
}

void HudRenderer::drawImage(const Image& image, const ScreenRect& rect, const Input* input) {
    Color tint = image.drawnColor();
    if (const Button* button = image.gameObject().getComponent<Button>();
        button && button->isActiveAndEnabled()) {
        // A disabled button turns darker and more transparent: white at alpha 1 becomes 0.6 grey
        // at alpha 0.45. A pressed one only darkens.
        if (!button->interactable)
            tint = scaled(tint, 0.6f, 0.45f);
        else if (touchedInside(input, rect))
            tint = scaled(tint, 0.65f, 1.f);
    }
    quad(rect, white_, tint, std::clamp(image.fillAmount, 0.f, 1.f), roundSprite(image.sprite));
}

void HudRenderer::drawSlider(const Slider& slider, const ScreenRect& rect) {
    const float span = slider.maxValue - slider.minValue;
    // An empty or reversed range gives 0 instead of a division by zero; 2.5 between 0 and 10 gives
    // 0.25.
    const float fraction = span > 0.f ? std::clamp((slider.value - slider.minValue) / span, 0.f, 1.f) : 0.f;
    // Faded with its panel, as images and labels are.
    const float alpha = (slider.interactable ? 1.f : 0.45f) * CanvasGroup::alphaOver(slider.gameObject());
    const Vec2 centre = rect.center();
    // A rectangle 40 high gives a track of 10 and a knob of 25; one 8 high falls back to the
    // minimums, 4 and 12.
    const float thickness = std::max(4.f, rect.size().y * 0.25f);
    const ScreenRect track{{rect.min.x, centre.y - thickness * 0.5f},
                           {rect.max.x, centre.y + thickness * 0.5f}};
    quad(track, white_, {0.15f, 0.15f, 0.17f, 0.85f * alpha});
    quad(track, white_, {0.75f, 0.72f, 0.65f, alpha}, fraction);
    const float knob = std::max(thickness * 2.5f, 12.f);
    const float x = rect.min.x + fraction * rect.size().x;
    quad({{x - knob * 0.5f, centre.y - knob * 0.5f}, {x + knob * 0.5f, centre.y + knob * 0.5f}}, white_,
         {0.92f, 0.9f, 0.85f, alpha}, 1.f, true);
}

void HudRenderer::drawLabel(const Label& label, const ScreenRect& rect, float scale) {
    const int pixels = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
    // 0 turns wrapping off and leaves only the line breaks in the text. A wrapping label gets at
    // least 1, so a rectangle without width does not switch wrapping off.
    const int wrap = label.wrap ? std::max(1, static_cast<int>(rect.size().x)) : 0;
    const TextTexture* t = texts_.get(label.text, pixels, wrap, label.alignment, frame_);
    if (!t) return;
    const Vec2 size(static_cast<float>(t->width), static_cast<float>(t->height));
    float x = rect.center().x - size.x * 0.5f;
    if (label.alignment == TextAlignment::Left) x = rect.min.x;
    if (label.alignment == TextAlignment::Right) x = rect.max.x - size.x;
    const float y = std::round(rect.center().y - size.y * 0.5f);
    // Whole pixels, as for y, keep the linearly filtered text from blurring.
    x = std::round(x);
    quad({{x, y}, {x + size.x, y + size.y}}, t->texture, label.drawnColor());
}

void HudRenderer::drawText(std::string_view text, const ScreenRect& rect, int pixelSize, Color tint,
                           glm::ivec2 size) {
    // Sets the GL state itself, so it does not depend on a draw before it. The quad adds to
    // drawCalls_, which only draw resets.
    begin(size);
    const TextTexture* t =
        texts_.get(text, pixelSize, static_cast<int>(rect.size().x), TextAlignment::Center, frame_);
    if (!t) return;
    const float x = std::round(rect.center().x - static_cast<float>(t->width) * 0.5f);
    const float y = std::round(rect.center().y - static_cast<float>(t->height) * 0.5f);
    quad({{x, y}, {x + static_cast<float>(t->width), y + static_cast<float>(t->height)}}, t->texture, tint);
}

}  // namespace engine
