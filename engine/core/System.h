#pragma once
// Engine services (physics, navigation, input, UI, audio, ...) plug into the frame here.

#include <cstdint>

#include "engine/core/Lifecycle.h"

namespace engine {

class GameObject;
class World;

/// A set of frame phases, one bit each.
using PhaseSet = uint8_t;
/// The set of just this phase.
constexpr PhaseSet phaseBit(FramePhase phase) {
    return static_cast<PhaseSet>(1u << static_cast<unsigned>(phase));
}
/// Every phase of the frame.
inline constexpr PhaseSet kEveryPhase = (1u << kFramePhaseCount) - 1;

/// A service owned by the World and called at fixed points of the frame.
class System {
  public:
    virtual ~System() = default;
    /// The phases whose onPhase calls this service wants; asked once, when it is added.
    virtual PhaseSet phases() const { return kEveryPhase; }
    /// Called at each of those phases of every frame (see Lifecycle.h).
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
