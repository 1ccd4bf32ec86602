#pragma once
// An apparition eye that shows while off screen and vanishes half a second after being seen.

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace game {

/// Every frame in view schedules `Delay` after 0.5 s; every frame out of view shows the eye.
class Decayeye : public engine::Component {
    NW_COMPONENT(Decayeye)
  public:
    /// The main camera, found at creation.
    engine::Ref<engine::Camera> cam;
    /// The renderer on this object, found at creation.
    engine::Ref<engine::Renderer> objectRenderer;

    /// Finds the camera and the renderer.
    void start() override;
    /// Hides half a second after being in view; shows at once out of view.
    void update() override;
    /// Shows the eye.
    void Visible();
    /// Hides the eye (a delayed call).
    void Delay();
};

}  // namespace game
