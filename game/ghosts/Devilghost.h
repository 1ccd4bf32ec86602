#pragma once
// A ghost that hunts from the start until the end trigger fires, shown only while it hunts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class VirtualCamera;
}  // namespace engine

namespace game {

/// Hunts while `goChase` of `Endtrigger` is false; its bodies show only then.
class Devilghost : public engine::Component {
    NW_COMPONENT(Devilghost)
  public:
    /// The main camera's object: the player's position for every distance.
    engine::ObjectRef mainCamera;
    /// The agent on this ghost's object.
    engine::Ref<engine::NavMeshAgent> navAgent;
    /// The scene's first virtual camera, whose noise gain is the view shake.
    engine::Ref<engine::VirtualCamera> seccam;
    /// The ghost's visible parts.
    std::vector<engine::ObjectRef> bodies;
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
