#pragma once
// The scheduler of timed routines: resumes them once a frame, stops them with their owner.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

/// Running routines of a World.
class Routines {
  public:
    ~Routines();
    /// Takes the routine, runs it up to its first wait, and keeps it if it is not done; 0 (and
    /// a log line) for an empty routine, one whose frame could not be allocated.
    RoutineId start(Component& owner, Routine routine);
    /// Resumes every routine whose wait is over (never in the frame it suspended).
    void resumeDue(double now, uint64_t frame);
    /// Stops one routine.
    void stop(RoutineId id);
    /// Stops every routine of a component.
    void stopAll(const Component& owner);
    /// Stops every routine of the components on an object.
    void stopAll(const GameObject& object);
    /// Stops everything.
    void clear();
    /// Number of live routines.
    size_t size() const;
    /// True when the routine is still running.
    bool running(RoutineId id) const;

  private:
    struct Entry {
        RoutineId id;
        Component* owner;
        ObjectRef object;
        Routine::Handle handle;
        bool dead = false;
    };
    void collect();
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int resuming_ = 0;  // > 0 while a routine runs: finished frames are destroyed afterwards
    bool collecting_ = false;
    std::vector<Routine::Handle> doomed_;  // reused, so that stopping routines allocates nothing
};

}  // namespace engine
