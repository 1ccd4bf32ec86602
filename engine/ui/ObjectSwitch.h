#pragma once
// Shows and hides one object from a button binding (a panel opened by a button).

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Bindable show, hide and toggle of one object.
class ObjectSwitch : public Component {
    NW_COMPONENT(ObjectSwitch)
  public:
    /// The object switched; nothing happens while it is empty.
    ObjectRef target;

    /// Activates the target.
    void Show();
    /// Deactivates the target.
    void Hide();
    /// Flips the target's own active flag.
    void Toggle();
};

}  // namespace engine
