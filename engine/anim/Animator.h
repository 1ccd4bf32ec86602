#pragma once
// Plays named animation states on its object. States advance in game time (a pause holds
// them) unless unscaledTime is set, in the Animation phase of the frame, and fire their events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class CanvasGroup;

/// An animation controller: one current state at a time.
class Animator : public Component {
    NW_COMPONENT(Animator)
  public:
    /// The states it can play.
    std::vector<std::shared_ptr<AnimationState>> states;
    /// Played when the animator is first enabled (none when empty).
    std::string defaultState;
    /// Multiplies the passing of time (negative counts as 0).
    float speed = 1.f;
    /// Advance in real time, ignoring the time scale.
    bool unscaledTime = false;
    /// Other objects whose components receive the events (after the own object's).
    std::vector<ObjectRef> receivers;

    /// Restarts the named state from time 0; false (and a log line) when there is no such state.
    bool play(std::string_view stateName);
    /// Adds a state made in code.
    AnimationState& addState(std::string stateName, float length);
    /// The state with that name, or null.
    AnimationState* findState(std::string_view stateName) const;
    /// True when it has a state of that name.
    bool hasState(std::string_view stateName) const { return findState(stateName) != nullptr; }
    /// Name of the current state ("" when none).
    const std::string& currentState() const;
    /// Seconds into the current state's run.
    float stateTime() const { return static_cast<float>(time_); }
    /// True while a state runs (a non-looping one stops at its end).
    bool isPlaying() const { return current_ && !finished_; }
    /// Moves the current state on by seconds: fires the events passed and applies the motion.
    /// Does nothing unless a state plays (the animation service visits only those).
    void advance(float seconds);

    void onEnable() override;

  private:
    bool reached(double seconds) const;
    void fireDue(double upTo, uint64_t generation);
    bool fire(const AnimationEvent& e);
    void applyMotion();
    // The group a fade sets: the object's own canvas group, added on the first fade when it has none.
    CanvasGroup& fadeGroup();

    std::shared_ptr<AnimationState> current_;
    std::vector<const AnimationEvent*> ordered_;
    size_t nextEvent_ = 0;
    double time_ = 0.0;
    bool finished_ = false;
    bool defaultPlayed_ = false;
    uint64_t generation_ = 0;  // counts play() calls, so an event that plays another state ends the pass
};

}  // namespace engine
