#pragma once
// Base of the visible UI elements (labels, images): a colour, the visibility rule and the
// colour they are drawn with under the canvas groups above them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A UI element that is drawn: visible while enabled on an active object.
class Graphic : public Component {
  public:
    /// Tint as authored; a fade leaves it alone.
    Color color;
    /// The colour it is drawn with: its own, the alpha scaled by the canvas groups on its
    /// object and above it (CanvasGroup::alphaOver).
    Color drawnColor() const;
    /// True while the element would be drawn: enabled and its object active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
