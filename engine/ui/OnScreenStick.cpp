#include "engine/ui/OnScreenStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NW_REGISTER(OnScreenStick) {
    type.field("background", &OnScreenStick::background);
    type.field("handle", &OnScreenStick::handle);
    type.field("handleRange", &OnScreenStick::handleRange);
    type.field("deadZone", &OnScreenStick::deadZone);
    type.field("axisOptions", &OnScreenStick::axisOptions);
}

Vec2 OnScreenStick::radius() const {
    const RectTransform* base = background.get();
    return base ? base->sizeDelta * 0.5f : Vec2(0.f);
}

Vec2 OnScreenStick::constrained(Vec2 offset) const {
    if (axisOptions == StickAxes::Horizontal) offset.y = 0.f;
    if (axisOptions == StickAxes::Vertical) offset.x = 0.f;
    return offset;
}

void OnScreenStick::onPointerDown(const PointerEvent& event) {
    if (finger_ != kNoFinger) return;  // a second finger does not take a held stick over
    finger_ = event.pointerId;
    pressed(event);
    follow(event);
}

void OnScreenStick::onDrag(const PointerEvent& event) {
    if (event.pointerId == finger_) follow(event);
}

void OnScreenStick::follow(const PointerEvent& event) {
    const RectTransform* base = background.get();
    if (!base) return;
    const Vec2 r = radius();
    const float scale = base->scaleFactor();
    if (!(r.x > 0.f) || !(r.y > 0.f) || !(scale > 0.f)) return;
    // The offset from the base's centre in radii, per axis.
    const Vec2 offset = constrained((event.position - base->screenRect().center()) / (r * scale));
    input_ = offset;
    const float magnitude = glm::length(offset);
    const Vec2 direction = magnitude > 0.f ? offset / magnitude : Vec2(0.f);
    handleInput(magnitude, direction, r);
    placeHandle();
}

void OnScreenStick::handleInput(float magnitude, Vec2 direction, Vec2) {
    if (magnitude <= deadZone)
        input_ = Vec2(0.f);
    else if (magnitude > 1.f)
        input_ = direction;
}

void OnScreenStick::onPointerUp(const PointerEvent& event) {
    if (event.pointerId == finger_) letGo();
}

void OnScreenStick::onDisable() {
    // Hidden with the HUD while held: the finger's lifting will not reach it.
    if (finger_ != kNoFinger) letGo();
}

void OnScreenStick::holdByKeys(Vec2 push) {
    const RectTransform* base = background.get();
    if (push == Vec2(0.f) || !base || !isActiveAndEnabled()) {
        if (heldByKeys()) letGo();
        return;
    }
    const PointerEvent landing{base->screenRect().center(), kKeysFinger};
    if (finger_ == kNoFinger) {
        finger_ = kKeysFinger;
        keyPush_ = Vec2(0.f);
        pressed(landing);
    }
    if (!heldByKeys() || push == keyPush_) return;
    // Each new push is measured from where the base is now: a floating base that has followed
    // the thumb is met at the same reach, so the walk keeps its speed.
    keyPush_ = push;
    const float scale = base->scaleFactor();
    follow({landing.position + push * keyReach() * radius() * scale, kKeysFinger});
}

void OnScreenStick::letGo() {
    finger_ = kNoFinger;
    keyPush_ = Vec2(0.f);
    input_ = Vec2(0.f);
    placeHandle();
    released();
}

void OnScreenStick::placeHandle() {
    if (RectTransform* h = handle.get())
        h->anchoredPosition = h->anchoredDelta(input_ * radius() * handleRange);
}

void OnScreenStick::moveBaseTo(Vec2 screenPoint) {
    RectTransform* base = background.get();
    if (!base) return;
    const Vec2 centre = base->screenRect().center();
    const float scale = base->scaleFactor();
    if (scale > 0.f) base->anchoredPosition += base->anchoredDelta((screenPoint - centre) / scale);
}

}  // namespace engine
