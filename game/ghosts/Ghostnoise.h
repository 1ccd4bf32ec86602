#pragma once
// A ghost woken by the player's noise.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class VirtualCamera;
}  // namespace engine

namespace game {

/// Hunts while `forenemies` and `Chase` of `Noise` are set.
class Ghostnoise : public engine::Component {
    NW_COMPONENT(Ghostnoise)
  public:
    /// The main camera's object: the player's position for every distance.
    engine::ObjectRef mainCamera;
    /// The agent on this ghost's object.
    engine::Ref<engine::NavMeshAgent> navAgent;
    /// The scene's first virtual camera, whose noise gain is the view shake.
    engine::Ref<engine::VirtualCamera> seccam;
    /// Kill distance.
    float Crazyrange = 2.f;
    /// Within it the view shakes hard.
    float fearrange = 10.f;

    /// Takes the camera, the agent and the virtual camera.
    void start() override;
    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
    /// Turns to the camera horizontally.
    void LookAtCameraWithFrozenY();
    /// Lets the agent walk.
    void Chase();
    /// Holds the agent still, keeping its destination.
    void StopAI();
};

}  // namespace game
