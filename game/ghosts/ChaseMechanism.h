#pragma once
// The per-frame mechanism every chasing ghost shares: facing the player with frozen height,
// the navigation destination, the kill test at the kill distance and the view shake.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class VirtualCamera;
}  // namespace engine

namespace game {

/// The steps of a chasing ghost, written once; each ghost class holds its own members (the main
/// camera, its agent, the shaken virtual camera and its two distances) and calls these.
class ChaseMechanism {
  public:
    /// How the kill step treats `aliveagain` before the death sequence starts.
    enum class KillFlag { Raise, Log };

    /// Creation: the main camera's object, the agent on the ghost's object, the scene's first
    /// virtual camera.
    static void findReferences(engine::Component& ghost, engine::ObjectRef& mainCamera,
                               engine::Ref<engine::NavMeshAgent>& navAgent,
                               engine::Ref<engine::VirtualCamera>& seccam);
    /// Turns the ghost's forward to the camera horizontally (the zero direction when the camera
    /// is straight above or below).
    static void lookAtCameraWithFrozenY(engine::Component& ghost, const engine::ObjectRef& mainCamera);
    /// Lets the agent walk its path, or logs that the ghost has no agent.
    static void chase(const engine::Ref<engine::NavMeshAgent>& navAgent);
    /// Holds the agent where it stands, keeping its destination, or logs that it has none.
    static void stopAI(const engine::Ref<engine::NavMeshAgent>& navAgent);
    /// Sets the agent's destination to the camera's position, when both exist.
    static void followCamera(const engine::Ref<engine::NavMeshAgent>& navAgent,
                             const engine::ObjectRef& mainCamera);
    /// Distance over all three axes from the ghost to the camera (infinite without a camera).
    static float distanceToCamera(const engine::Component& ghost, const engine::ObjectRef& mainCamera);
    /// Kill test: at `Crazyrange` or closer the kill step runs; true when it ran.
    static bool killTest(engine::Component& ghost, const engine::ObjectRef& mainCamera, float crazyrange,
                         KillFlag flag = KillFlag::Raise);
    /// The kill step: `aliveagain` raised (or logged), the death sequence of the camera's
    /// Camerafall started, and the ghost's own object destroyed at the end of the frame.
    static void kill(engine::Component& ghost, const engine::ObjectRef& mainCamera, KillFlag flag);
    /// View shake: gain 1 at `fearrange` or closer, 0.2 farther.
    static void shakeView(const engine::Ref<engine::VirtualCamera>& seccam, float distance, float fearrange);
};

}  // namespace game
