#pragma once
// Base of the visible UI elements (labels, images): a colour and the visibility rule.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A UI element that is drawn: visible while enabled on an active object.
class Graphic : public Component {
  public:
    /// Tint; the alpha is what fades fade.
    Color color;
    /// True while the element would be drawn: enabled and its object active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
