#pragma once
// A perspective camera: maps world points to the viewport and the screen, and screen
// points back to rays. The main camera is the first active one tagged "MainCamera".

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class CameraNoise;
class World;

/// A perspective camera looking along its object's forward (+z) axis.
class Camera : public Component {
    NW_COMPONENT(Camera)
  public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    /// The main camera: the first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(const World& world);

    /// Where the view is seen from: the object's position, moved by the shake of the live
    /// virtual camera's noise stage when this is the main camera. Every mapping below, and the
    /// renderer, use it, so what is drawn and what is mapped agree.
    Vec3 viewPosition() const;

    /// Width over height of the screen.
    float aspect() const;
    /// World point to viewport: x, y in 0..1 across the view (y up), z the depth along forward
    /// in world units (negative behind the camera).
    Vec3 worldToViewportPoint(const Vec3& world) const;
    /// World point to screen pixels (origin bottom-left), z the depth as above.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// Viewport point (x, y in 0..1, z depth) back to a world point.
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    /// The ray from the near plane through a screen point (pixels).
    Ray screenPointToRay(Vec2 screenPixels) const;
    /// The ray from the near plane through a viewport point (0..1).
    Ray viewportPointToRay(Vec2 viewport) const;

  private:
    const CameraNoise* shake() const;
    Vec2 screenSize() const;
    float tanHalfFov() const;

    // The noise that shakes this view, looked up once a frame.
    mutable Ref<CameraNoise> shake_;
    mutable uint64_t shakeFrame_ = UINT64_MAX;
};

}  // namespace engine
