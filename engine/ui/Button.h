#pragma once
// A button of the UI: a tap that lands and lifts on it fires its click bindings.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A clickable button; a non-interactable button ignores taps.
class Button : public Component {
    NW_COMPONENT(Button)
  public:
    /// Whether taps reach it.
    bool interactable = true;
    /// Bindings fired on each click.
    EventBindings onClick;

    /// Fires the click bindings when the button is interactable and visible (what a tap does).
    void click();
};

}  // namespace engine
