#pragma once
// Engine services (physics, navigation, input, UI, audio, ...) plug into the frame here.

#include "engine/core/Lifecycle.h"

namespace engine {

class GameObject;
class World;

/// A service owned by the World and called at fixed points of the frame.
class System {
  public:
    virtual ~System() = default;
    /// Called at each phase of every frame (see Lifecycle.h).
    virtual void onPhase(FramePhase phase, World& world) {}
    /// After every awake() of a newly loaded scene and before any start().
    virtual void onSceneAwake(World& world) {}
    /// Before the objects of the current scene are destroyed for a scene load.
    virtual void onSceneUnload(World& world) {}
    /// Just before a destroyed object is deleted.
    virtual void onObjectDestroyed(GameObject& object) {}
    /// The application went to the background.
    virtual void onBackground(World& world) {}
};

}  // namespace engine
