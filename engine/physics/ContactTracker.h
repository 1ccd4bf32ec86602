#pragma once
// Which pairs of colliders touch, step after step, and the enter and exit events between steps.

#include <functional>
#include <vector>

namespace engine {

class Collider;

/// Keeps the touching pairs of the last physics step and reports what began and what ended.
class ContactTracker {
  public:
    /// A pair that began or stopped touching.
    struct Event {
        Collider* a;
        Collider* b;
        bool trigger;  ///< one of the two is a trigger
        bool entered;  ///< began touching (else stopped)
    };

    /// Starts collecting the pairs of a new step.
    void beginStep() { current_.clear(); }
    /// Records that two colliders touch in this step (order does not matter; repeats are fine).
    void touch(Collider* a, Collider* b, bool trigger);
    /// Ends the step: appends to events every pair that began or stopped touching since the last one.
    void endStep(std::vector<Event>& events);
    /// Forgets every pair with this collider, without an exit (it was disabled or destroyed).
    void forget(const Collider* collider);
    /// Forgets everything.
    void clear();

  private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
        // The same two colliders touch alike within a step, so the trigger flag never splits a
        // pair there; between steps it tells a pair whose trigger changed from the one before.
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const {
            return a != o.a ? std::less<Collider*>()(a, o.a) : std::less<Collider*>()(b, o.b);
        }
    };
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    // The last step's touches as they came, before sorting: the same list again means the same
    // pairs (previous_) and no event. Not valid after forget().
    std::vector<Pair> lastTouches_;
    bool lastTouchesValid_ = false;
};

}  // namespace engine
