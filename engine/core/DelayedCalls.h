#pragma once
// The queue of delayed calls: a component's own operation after N seconds of game time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
struct OperationInfo;

/// Pending delayed calls in due order, serviced once a frame.
class DelayedCalls {
  public:
    /// Queues a call of op on the component when game time reaches due.
    void schedule(Component& component, const OperationInfo& op, double due);
    /// Runs every call due by now that was queued before this pass; drops those whose
    /// object is gone. Calls queued while running wait for the next pass.
    void runDue(double now, bool trace);
    /// Drops the component's calls of op (all of its calls when op is empty).
    void cancel(const Component& component, std::string_view op);
    /// Drops every call of the components on an object.
    void cancelObject(ObjectId object);
    /// True when the component has a call of op pending (any call when op is empty).
    bool pending(const Component& component, std::string_view op) const;
    /// Drops every call.
    void clear() { calls_.clear(); }
    /// Number of pending calls.
    size_t size() const { return calls_.size(); }

  private:
    struct Call {
        double due;
        uint64_t sequence;
        ObjectRef owner;
        Component* component;
        const OperationInfo* op;
    };
    std::vector<Call> calls_;  // sorted by (due, sequence)
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
