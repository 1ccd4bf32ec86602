#pragma once
// The second-floor trigger: sets stage 11; the player walking in goes to the video scene.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Any collider entering sets `Story` to 11; only the player loads scene 2.
class Goingsecond : public engine::Component {
    NW_COMPONENT(Goingsecond)
  public:
    /// Sets the stage, and loads the video scene for the player.
    void onTriggerEnter(engine::GameObject& other) override;
    /// Does nothing; scenes may bind it.
    void Callvideo();
};

}  // namespace game
