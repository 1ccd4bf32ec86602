/*
 * Keeps delayed calls in one vector sorted by due time, then by queueing order, so that runDue can
 * take them from the front and stop at the first that is not yet due. Cancelling erases entries
 * directly, even while runDue is running an operation.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void DelayedCalls::schedule(Component& component, const OperationInfo& op, double due) {
    Call call{due, nextSequence_++, component.gameObject().ref(), &component, &op};
    // A new call goes behind those with the same due time, since its sequence is higher: 3 added
    // to 1, 3, 5 lands just before 5.
    auto pos = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    calls_.insert(pos, call);
}

void DelayedCalls::runDue(double now, bool trace) {
    const uint64_t limit = nextSequence_;
    size_t i = 0;
    while (i < calls_.size() && calls_[i].due <= now + kTimeEpsilon) {
        // Queued during this pass; without the skip, an operation that invokes itself with no
        // delay would keep the loop running forever.
        if (calls_[i].sequence >= limit) {
            ++i;
            continue;
        }
        // Copied and erased before it runs, because the operation may change calls_ and move its
        // entries.
        const Call call = calls_[i];
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
        GameObject* owner = call.owner.get();
        if (!owner || owner->destroyed() || call.component->removed()) continue;
        if (trace) {
            const TypeInfo* type = call.component->typeInfo();
            Log::write("invoke " + (type ? type->name : std::string("?")) + "." + call.op->name);
        }
        call.op->call(*call.component, OpArg::none());
        // A call may have cancelled or queued others; restart from the front of what is due.
        i = 0;
    }
}

void DelayedCalls::cancel(const Component& component, std::string_view op) {
    std::erase_if(
        calls_, [&](const Call& c) { return c.component == &component && (op.empty() || c.op->name == op); });
}

void DelayedCalls::cancelObject(ObjectId object) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner.id() == object; });
}

bool DelayedCalls::pending(const Component& component, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.component == &component && (op.empty() || c.op->name == op);
    });
}

}  // namespace engine
