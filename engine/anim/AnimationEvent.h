#pragma once
// An event of an animation state: at a time, call an operation by name on the animated object.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

/// At `time` seconds into its state, calls the operation `function` of the first component
/// (on the animator's object, then its receivers) that has one; an int or float operation
/// gets intParameter or floatParameter.
class AnimationEvent : public Asset {
    NW_ASSET(AnimationEvent)
  public:
    float time = 0.f;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.f;
};

}  // namespace engine
