/*
 * Registers the four fields of an animation event with the type registry, each under its member's
 * own name.
 */
#include "engine/anim/AnimationEvent.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(AnimationEvent) {
    type.field("time", &AnimationEvent::time);
    type.field("function", &AnimationEvent::function);
    type.field("intParameter", &AnimationEvent::intParameter);
    type.field("floatParameter", &AnimationEvent::floatParameter);
}

}  // namespace engine
