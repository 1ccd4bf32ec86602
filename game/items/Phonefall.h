#pragma once
// The phone lying on the floor.

#include "engine/core/Component.h"

namespace game {

/// Taking the phone raises the phone signal and removes the phone object.
class Phonefall : public engine::Component {
    NW_COMPONENT(Phonefall)
  public:
    /// Raises signaltoint of Activephone and removes this object.
    void Destroythis();
};

}  // namespace game
