#pragma once
// A virtual camera: a view the camera rig can take, with an optional noise stage.

#include "engine/core/Component.h"
#include "engine/render/CameraNoise.h"

namespace engine {

class World;

/// A candidate view; the live one is the active camera of highest priority.
class VirtualCamera : public Component {
    NW_COMPONENT(VirtualCamera)
  public:
    int priority = 10;
    /// The live view: the enabled virtual camera of highest priority on an active object
    /// (the first of equals), or null.
    static VirtualCamera* live(const World& world);
    /// The noise stage on the same object, or null.
    CameraNoise* noise() const;
};

}  // namespace engine
