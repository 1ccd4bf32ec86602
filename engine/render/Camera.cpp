/*
 * Maps world points to the viewport and screen and back, for a perspective view whose position
 * includes the live shake. Both directions share viewPosition(), tanHalfFov() and aspect(), so
 * away from the camera's own plane viewportToWorldPoint() undoes worldToViewportPoint(). The
 * source of the shake is cached per frame, while its offset is worked out at each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ScreenComfort.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

NW_REGISTER(Camera) {
    type.field("fieldOfView", &Camera::fieldOfView);
    type.field("nearClipPlane", &Camera::nearClipPlane);
    type.field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::main(const World& world) {
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed() || !o->compareTag("MainCamera")) continue;
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

const CameraNoise* Camera::shake() const {
    const uint64_t frame = world().time().frameCount;
    // shakeFrame_ starts at UINT64_MAX, so the first call does the lookup. A change of main camera
    // or noise later in the same frame shows from the next one.
    if (frame != shakeFrame_) {
        shakeFrame_ = frame;
        const VirtualCamera* live = Camera::main(world()) == this ? VirtualCamera::live(world()) : nullptr;
        CameraNoise* noise = live ? live->noise() : nullptr;
        shake_ = noise && noise->isActiveAndEnabled() ? noise : nullptr;
    }
    return shake_.get();
}

Vec3 Camera::viewPosition() const {
    const Vec3 at = transform().position();
    const CameraNoise* noise = shake();
    if (!noise) return at;
    // The player may have asked for less shaking.
    const double now = world().time().time;
    const ScreenComfort* comfort = ScreenComfort::find(world());
    // The offset is in the camera's own axes; rotating it keeps the shake aligned with the view
    // whichever way the camera faces.
    return at + transform().rotation() * (comfort ? comfort->shakeOffset(*noise, now) : noise->offsetAt(now));
}

Vec2 Camera::screenSize() const {
    return Input::screenSizeOf(world());
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    // 1920 by 1080 gives about 1.78; a height of zero falls back to 1 instead of dividing by it.
    return s.y > 0.f ? s.x / s.y : 1.f;
}

float Camera::tanHalfFov() const {
    return std::tan(glm::radians(fieldOfView) * 0.5f);
}

Vec3 Camera::worldToViewportPoint(const Vec3& point) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (point - viewPosition());
    const float depth = local.z;
    // A point in the camera's own plane has no projection; keep it finite, far off to its side.
    constexpr float kMinDepth = 1e-6f;
    const float divisor = std::abs(depth) < kMinDepth ? (depth < 0.f ? -kMinDepth : kMinDepth) : depth;
    const float halfHeight = tanHalfFov();
    const float halfWidth = halfHeight * aspect();
    const float x = local.x / (divisor * halfWidth);
    const float y = local.y / (divisor * halfHeight);
    // With a 90 degree field of view and aspect 1, a point 2 right and 4 ahead has x = 2 / 4 =
    // 0.5, so viewport x is 0.75. The depth returned is the real one, not the clamped divisor.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, depth};
}

Vec3 Camera::worldToScreenPoint(const Vec3& point) const {
    const Vec3 v = worldToViewportPoint(point);
    const Vec2 s = screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const float halfHeight = tanHalfFov();
    const float halfWidth = halfHeight * aspect();
    const Vec3 local((viewport.x * 2.f - 1.f) * halfWidth * viewport.z,
                     (viewport.y * 2.f - 1.f) * halfHeight * viewport.z, viewport.z);
    return viewPosition() + transform().rotation() * local;
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    const Vec3 onNear = viewportToWorldPoint(Vec3(viewport, nearClipPlane));
    // A second point one unit deeper on the same line of sight gives the direction, so it holds
    // even with a near plane of 0.
    const Vec3 onFar = viewportToWorldPoint(Vec3(viewport, nearClipPlane + 1.f));
    return {onNear, glm::normalize(onFar - onNear)};
}

Ray Camera::screenPointToRay(Vec2 pixels) const {
    const Vec2 s = screenSize();
    return viewportPointToRay(Vec2(s.x > 0.f ? pixels.x / s.x : 0.f, s.y > 0.f ? pixels.y / s.y : 0.f));
}

}  // namespace engine
