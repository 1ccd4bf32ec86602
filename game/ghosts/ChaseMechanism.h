#pragma once
// The per-frame mechanism every chasing ghost shares: facing the player with frozen height,
// the navigation destination, the kill test at the kill distance and the view shake.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/VirtualCamera.h"

namespace game {

/// Base of the chasing ghosts: their shared members and steps, written once; each ghost class
/// adds its own move condition and extra steps in its per-frame step.
class ChaseMechanism : public engine::Component {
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

    /// Takes the main camera's object, the agent on the ghost's object and the scene's first
    /// virtual camera.
    void start() override;
    /// Turns the ghost's forward to the camera horizontally (the zero direction, with the camera
    /// straight above or below, leaves the facing as it was).
    void LookAtCameraWithFrozenY();
    /// Lets the agent walk its path, or logs that the ghost has no agent.
    void Chase();
    /// Holds the agent where it stands, keeping its destination, or logs that it has none.
    void StopAI();

    /// Registers the shared fields and operations of a ghost class under their scene names.
    template <class Ghost>
    static void describeShared(engine::TypeBuilder<Ghost>& type) {
        type.template field<engine::ObjectRef>("mainCamera", &Ghost::mainCamera);
        type.template field<engine::Ref<engine::NavMeshAgent>>("navAgent", &Ghost::navAgent);
        type.template field<engine::Ref<engine::VirtualCamera>>("seccam", &Ghost::seccam);
        type.template field<float>("Crazyrange", &Ghost::Crazyrange);
        type.template field<float>("fearrange", &Ghost::fearrange);
        type.operation("LookAtCameraWithFrozenY", &Ghost::LookAtCameraWithFrozenY);
        type.operation("Chase", &Ghost::Chase);
        type.operation("StopAI", &Ghost::StopAI);
    }

  protected:
    /// How the kill step treats `aliveagain` before the death sequence starts.
    enum class KillFlag { Raise, Log };

    /// Sets the agent's destination to the camera's position, when both exist.
    void followCamera();
    /// Distance over all three axes from the ghost to the camera (infinite without a camera).
    float distanceToCamera() const;
    /// Kill test: at `Crazyrange` or closer the kill step runs; true when it ran.
    bool killTest(KillFlag flag = KillFlag::Raise);
    /// The kill step: `aliveagain` raised (or logged), the death sequence of the camera's
    /// Camerafall started, and the ghost's own object destroyed at the end of the frame.
    void kill(KillFlag flag);
    /// View shake: gain 1 at `fearrange` or closer, 0.2 farther.
    void shakeView(float distance);
    /// The usual frame of a ghost whose hunt condition is `hunts`: face, walk or hold, follow,
    /// kill test, shake.
    void chaseFrame(bool hunts);
};

}  // namespace game
