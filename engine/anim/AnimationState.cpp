/*
 * Registers an animation state's fields by name and manages its events: addEvent appends them in
 * call order, and eventsInOrder sorts a separate list by time, leaving the stored order alone.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(AnimationState) {
    type.field("state", &AnimationState::state);
    type.field("length", &AnimationState::length);
    type.field("loop", &AnimationState::loop);
    type.field("events", &AnimationState::events);
    type.field("moves", &AnimationState::moves);
    type.field("fromPosition", &AnimationState::fromPosition);
    type.field("toPosition", &AnimationState::toPosition);
    type.field("turns", &AnimationState::turns);
    type.field("fromRotation", &AnimationState::fromRotation);
    type.field("toRotation", &AnimationState::toRotation);
    type.field("fades", &AnimationState::fades);
    type.field("fromAlpha", &AnimationState::fromAlpha);
    type.field("toAlpha", &AnimationState::toAlpha);
}

// Returns the state itself, so calls can be chained.
AnimationState& AnimationState::addEvent(float time, std::string function, int intParameter,
                                         float floatParameter) {
    auto e = std::make_shared<AnimationEvent>();
    e->time = time;
    e->function = std::move(function);
    e->intParameter = intParameter;
    e->floatParameter = floatParameter;
    events.push_back(std::move(e));
    return *this;
}

// The pointers are borrowed: they hold only while the events live. Null entries are skipped.
std::vector<const AnimationEvent*> AnimationState::eventsInOrder() const {
    std::vector<const AnimationEvent*> out;
    for (const auto& e : events)
        if (e) out.push_back(e.get());
    // Stable, so equal times keep their stored order: 0.5, 0.2, 0.5 gives second, first, third.
    std::ranges::stable_sort(out, {}, &AnimationEvent::time);
    return out;
}

}  // namespace engine
