/*
 * Registers three operations that set the target's active flag; each looks the target up when
 * called and does nothing if that gives null.
 */
#include "engine/ui/ObjectSwitch.h"

#include "engine/core/GameObject.h"

namespace engine {

NW_REGISTER(ObjectSwitch) {
    type.field("target", &ObjectSwitch::target);
    type.operation("Show", &ObjectSwitch::Show);
    type.operation("Hide", &ObjectSwitch::Hide);
    type.operation("Toggle", &ObjectSwitch::Toggle);
}

void ObjectSwitch::Show() {
    if (GameObject* o = target.get()) o->setActive(true);
}

void ObjectSwitch::Hide() {
    if (GameObject* o = target.get()) o->setActive(false);
}

void ObjectSwitch::Toggle() {
    // Reads the object's own flag, so an inactive parent does not affect the flip.
    if (GameObject* o = target.get()) o->setActive(!o->activeSelf());
}

}  // namespace engine
