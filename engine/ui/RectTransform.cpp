/*
 * Lays out a UI element by recursion: canvasRect takes the parent's rectangle, itself worked out
 * the same way up to the canvas, and places this one in it. Nothing is cached, so each call sees
 * the current fields. Layout stays in canvas units; screenRect scales the result to pixels, and
 * the screen position is read and moved through that.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

NW_REGISTER(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin);
    type.field("anchorMax", &RectTransform::anchorMax);
    type.field("pivot", &RectTransform::pivot);
    type.field("anchoredPosition", &RectTransform::anchoredPosition);
    type.field("sizeDelta", &RectTransform::sizeDelta);
    type.field("ignoresSafeArea", &RectTransform::ignoresSafeArea);
}

const RectTransform* RectTransform::parentRect() const {
    // Looks at the immediate parent only; a parent without a RectTransform gives null, even if one
    // sits higher up.
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

float RectTransform::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

bool RectTransform::mirrored() const {
    const Canvas* c = canvas();
    return c && c->mirrored();
}

ScreenRect RectTransform::canvasRect() const {
    // An object with its own Canvas ends the recursion, and its anchors, size and position go
    // unused.
    if (const Canvas* own = gameObject().getComponent<Canvas>()) return own->layoutRect();
    ScreenRect parent;
    const RectTransform* p = parentRect();
    // Applies only directly under a canvas or without a parent rectangle; deeper elements follow
    // their parent. Dividing by the scale turns pixels into canvas units.
    if (ignoresSafeArea && (!p || p->gameObject().getComponent<Canvas>())) {
        parent.max = Input::screenSizeOf(world()) / scaleFactor();
    } else if (p) {
        parent = p->canvasRect();
    } else if (const Canvas* c = canvas()) {
        parent = c->layoutRect();
    } else {
        parent.max = Input::screenSizeOf(world());
    }
    const Vec2 parentSize = parent.size();
    const Vec2 anchorLow = parent.min + parentSize * anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    // With both anchors at 0.5 in a parent spanning x 0 to 800, the anchor box has no width, so
    // sizeDelta 100 is the whole width. Pivot 0.5 and position 20 put the pivot at 420 and the
    // rectangle at 370 to 470.
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    ScreenRect r;
    r.min = pivotPoint - size * pivot;
    r.max = r.min + size;
    if (mirrored()) {
        // Reflected about the parent's vertical centre line; the parent is already reflected,
        // so the whole canvas ends up mirrored.
        const float axis = parent.min.x + parent.max.x;
        // The old right edge gives the new left one, which keeps min below max: 370 to 470 in that
        // parent becomes 330 to 430.
        r = {Vec2(axis - r.max.x, r.min.y), Vec2(axis - r.min.x, r.max.y)};
    }
    return r;
}

ScreenRect RectTransform::screenRect() const {
    const ScreenRect r = canvasRect();
    const float scale = scaleFactor();
    return {r.min * scale, r.max * scale};
}

Vec3 RectTransform::screenPosition() const {
    const ScreenRect r = screenRect();
    const Vec2 at = mirrored() ? Vec2(1.f - pivot.x, pivot.y) : pivot;  // the pivot mirrors too
    return Vec3(r.min + r.size() * at, depth);
}

Vec2 RectTransform::anchoredDelta(Vec2 screenDelta) const {
    return mirrored() ? Vec2(-screenDelta.x, screenDelta.y) : screenDelta;  // mirrored x runs the other way
}

void RectTransform::setScreenPosition(const Vec3& pixels) {
    const Vec3 now = screenPosition();
    const float scale = scaleFactor();
    // Adds the difference from the current position, so the anchors and the parent's layout need
    // no solving. The scale turns pixels into canvas units first.
    anchoredPosition += anchoredDelta((Vec2(pixels) - Vec2(now)) / scale);
    depth = pixels.z;
}

}  // namespace engine
