/*
 * Turns switches and requests on a component into work for the World: enabling or disabling
 * refreshes the cached list flags before the matching step runs, while delayed calls and routines
 * go to the World's queues. The owner is null until GameObject::addComponent sets it, and until
 * then the stop and cancel calls do nothing. Object references are looked up in the current World
 * on each read, which is how they notice a vanished object.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Starts at 1, so the generation 0 of an empty Ref belongs to no component.
uint64_t gNextComponentGeneration = 1;
}  // namespace

Component::Component() : generation_(gNextComponentGeneration++) {}

bool Component::isLive(const ObjectRef& object, const Component* component, uint64_t generation,
                       uint32_t& slotHint) {
    const GameObject* owner = object.get();
    if (!owner) return false;
    const auto& list = owner->components();
    // The hint is the slot found last time and may be stale, so a mismatch falls back to a search.
    // Only addresses are compared here, because the component may already be freed.
    if (slotHint >= list.size() || list[slotHint].get() != component) {
        const auto at = std::find_if(list.begin(), list.end(),
                                     [component](const auto& c) { return c.get() == component; });
        if (at == list.end()) return false;
        slotHint = static_cast<uint32_t>(at - list.begin());
    }
    // Being in the list proves the pointer readable; the generation then rejects a later component
    // created at the same address.
    return component->generation_ == generation && !component->removed_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshRunnable();
    if (!owner_ || !awoken_ || removed_ || !owner_->activeInHierarchy() || owner_->world().building()) return;
    if (enabled) {
        onEnable();
        // A component disabled before its start step still owes it, so enabling queues it.
        if (!started_) owner_->world().queueStart(*this);
    } else {
        onDisable();
    }
}

void Component::refreshRunnable() {
    const bool listed = enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
    const bool runnable = listed && started_;
    // Without an owner both values are false, like the initial flags, so this returns before
    // owner_ is used.
    if (listed == listed_ && runnable == runnable_) return;
    listed_ = listed;
    runnable_ = runnable;
    owner_->world().activityChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

void Component::invoke(std::string_view operation, float seconds) {
    const TypeInfo* type = typeInfo();
    const OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op || op->arg != ArgKind::None) {
        Log::write("invoke: " + (type ? type->name : std::string("component")) + " has no operation " +
                   std::string(operation) + " without arguments");
        return;
    }
    World& w = world();
    // A negative delay counts as zero: at time 10, -2 seconds gives due time 10.
    w.delayedCalls().schedule(*this, *op, w.time().time + std::max(0.f, seconds));
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_ && world().delayedCalls().pending(*this, operation);
}

void Component::cancelInvoke(std::string_view operation) {
    if (owner_) world().delayedCalls().cancel(*this, operation);
}

RoutineId Component::startRoutine(Routine routine) {
    if (!owner_ || removed_ || !owner_->activeInHierarchy()) {
        const TypeInfo* type = typeInfo();
        Log::write("routine not started: " + (type ? type->name : std::string("component")) + " on " +
                   (owner_ ? owner_->name() : std::string("nothing")) + " is inactive");
        return 0;
    }
    World& w = world();
    return w.routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (owner_) world().routines().stop(id);
}

void Component::stopAllRoutines() {
    if (owner_) world().routines().stopAll(*this);
}

// ------------------------------------------------------------------ handles

ObjectRef::ObjectRef(GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

GameObject* ObjectRef::get() const {
    World* w = World::current();
    return w ? w->resolve(id_) : nullptr;
}

}  // namespace engine
