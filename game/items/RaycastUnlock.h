#pragma once
// The keypad view's camera: a tap on a key of the keypad presses that key.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace game {

/// Turns each new tap into a ray from its camera; a key object hit is pressed.
class RaycastUnlock : public engine::Component {
    NW_COMPONENT(RaycastUnlock)
  public:
    /// The camera on the same object, found at creation.
    engine::Ref<engine::Camera> cam;

    /// Finds the camera.
    void start() override;
    /// Presses the key under a tap that lands this frame.
    void update() override;
};

}  // namespace game
