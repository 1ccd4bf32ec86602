#pragma once
// The start of the death sequence, on the main camera's object.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class ObjectTemplate;
}  // namespace engine

namespace game {

/// Raises `aliveagain` and creates the fallen camera at the spawn point.
class Camerafall : public engine::Component {
    NW_COMPONENT(Camerafall)
  public:
    /// The fallen-camera object to create.
    std::shared_ptr<engine::ObjectTemplate> prefab;
    /// Position and rotation of the created object.
    engine::ObjectRef spawnpoint;
    /// Plays "Aliveanim" at death.
    engine::Ref<engine::Animator> anim;

    /// Starts the death sequence.
    void SpawnPrefab();
};

}  // namespace game
