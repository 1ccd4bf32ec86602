#pragma once
// A state an Animator can play: a length, events at times, and an optional motion of the
// object (move, turn, fade) from a start value to an end value over the length.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

/// One playable state. Its name is `state`, or the asset's name when that is empty.
class AnimationState : public Asset {
    NW_ASSET(AnimationState)
  public:
    std::string state;
    /// Seconds of one run.
    float length = 1.f;
    /// Starts over at the end (events fire again each run).
    bool loop = false;
    /// Events; they fire in time order (list order for equal times).
    std::vector<std::shared_ptr<AnimationEvent>> events;

    /// Move: local position (anchored position for UI elements) from `fromPosition` to `toPosition`.
    bool moves = false;
    Vec3 fromPosition{0.f};
    Vec3 toPosition{0.f};
    /// Turn: local rotation, angles in degrees, from `fromRotation` to `toRotation`.
    bool turns = false;
    Vec3 fromRotation{0.f};
    Vec3 toRotation{0.f};
    /// Fade: the alpha of the object's canvas group, which scales the own alpha of its labels
    /// and images (and those below it).
    bool fades = false;
    float fromAlpha = 1.f;
    float toAlpha = 1.f;

    /// The name Animator::play knows it by.
    const std::string& stateName() const { return state.empty() ? name : state; }
    /// Adds an event (for states made in code); keeps the list in time order.
    AnimationState& addEvent(float time, std::string function, int intParameter = 0,
                             float floatParameter = 0.f);
    /// The events sorted by time, list order kept for equal times.
    std::vector<const AnimationEvent*> eventsInOrder() const;
};

}  // namespace engine
