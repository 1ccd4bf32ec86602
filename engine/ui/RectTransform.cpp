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
}

const RectTransform* RectTransform::parentRect() const {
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

ScreenRect RectTransform::canvasRect() const {
    if (gameObject().getComponent<Canvas>()) return {Vec2(0.f), Input::screenSizeOf(world()) / scaleFactor()};
    ScreenRect parent;
    if (const RectTransform* p = parentRect()) {
        parent = p->canvasRect();
    } else {
        parent.max = Input::screenSizeOf(world()) / scaleFactor();
    }
    const Vec2 parentSize = parent.size();
    const Vec2 anchorLow = parent.min + parentSize * anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    ScreenRect r;
    r.min = pivotPoint - size * pivot;
    r.max = r.min + size;
    return r;
}

ScreenRect RectTransform::screenRect() const {
    const ScreenRect r = canvasRect();
    const float scale = scaleFactor();
    return {r.min * scale, r.max * scale};
}

Vec3 RectTransform::screenPosition() const {
    const ScreenRect r = screenRect();
    return Vec3(r.min + r.size() * pivot, depth);
}

void RectTransform::setScreenPosition(const Vec3& pixels) {
    const Vec3 now = screenPosition();
    const float scale = scaleFactor();
    anchoredPosition += (Vec2(pixels) - Vec2(now)) / scale;
    depth = pixels.z;
}

}  // namespace engine
