#pragma once
// A horizontal slider of the UI with a range and a value-changed event.

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A value between minValue and maxValue that a drag or the game sets.
class Slider : public Component {
    NW_COMPONENT(Slider)
  public:
    bool interactable = true;
    float minValue = 0.f;
    float maxValue = 1.f;
    /// Round values to whole numbers.
    bool wholeNumbers = false;
    /// The current value; write it through setValue so that listeners hear of it.
    float value = 0.f;
    /// Bindings fired with the new value (as a float) whenever the value changes.
    EventBindings onValueChanged;

    /// Clamps (and rounds) the value into the range; fires onValueChanged once when it changed.
    void setValue(float v);
    /// Sets the value, clamped, without firing.
    void setValueWithoutNotify(float v);
    /// The value that a given fraction (0 at the left, 1 at the right) of the track stands for.
    float valueAtFraction(float fraction) const;

    void awake() override;

  private:
    float constrained(float v) const;
};

}  // namespace engine
