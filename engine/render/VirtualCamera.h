#pragma once
// A virtual camera: a view the camera rig can take, with an optional noise stage.

#include "engine/core/Component.h"
#include "engine/render/CameraNoise.h"

namespace engine {

/// A candidate view; the live one is the active camera of highest priority.
class VirtualCamera : public Component {
    NW_COMPONENT(VirtualCamera)
  public:
    int priority = 10;
    /// The noise stage on the same object, or null.
    CameraNoise* noise() const;
};

}  // namespace engine
