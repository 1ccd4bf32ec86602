/*
 * Makes a button's fields and its click operation known by name to the type registry, and fires
 * onClick only while the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

NW_REGISTER(Button) {
    type.field("interactable", &Button::interactable);
    type.field("onClick", &Button::onClick);
    type.operation("click", &Button::click);
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    fire(onClick);
}

}  // namespace engine
