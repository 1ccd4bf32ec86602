#pragma once
// A ghost that, once armed, heads for a door and hunts a player who keeps away.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class VirtualCamera;
}  // namespace engine

namespace game {

/// Armed by `Gotopoint`; then moves (and kills) only while the player is farther than `chaseDistance`.
class Hiddenmotiveghost : public engine::Component {
    NW_COMPONENT(Hiddenmotiveghost)
  public:
    /// The main camera's object: the player's position for every distance.
    engine::ObjectRef mainCamera;
    /// A goal point (a door) used by `Doorposition`.
    engine::ObjectRef Goalpoint;
    /// The agent on this ghost's object.
    engine::Ref<engine::NavMeshAgent> navAgent;
    /// The scene's first virtual camera, whose noise gain is the view shake.
    engine::Ref<engine::VirtualCamera> seccam;
    /// Armed flag.
    bool pointgoal = false;
    /// Beyond this distance the armed ghost moves.
    float chaseDistance = 5.f;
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
    /// Arms the ghost (bound in the scene).
    void Gotopoint();
    /// Sets the destination to the goal point, when there is one.
    void Doorposition();
};

}  // namespace game
