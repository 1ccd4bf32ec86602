/*
 * Keeps the slider's value in range: awake and both setters pass it through constrained, and only
 * setValue fires the change event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

NW_REGISTER(Slider) {
    type.field("interactable", &Slider::interactable);
    type.field("minValue", &Slider::minValue);
    type.field("maxValue", &Slider::maxValue);
    type.field("wholeNumbers", &Slider::wholeNumbers);
    type.field("value", &Slider::value);
    type.field("onValueChanged", &Slider::onValueChanged);
    type.operation("setValue", &Slider::setValue);
}

void Slider::awake() {
    value = constrained(value);
}

float Slider::constrained(float v) const {
    // A NaN keeps the current value, so setValue sees no change.
    if (std::isnan(v)) return value;
    // The ends may be given in either order; std::clamp needs low not above high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = constrained(v);
    if (next == value) return;
    // Stored before firing, so a listener reading the field finds the new value.
    value = next;
    fire(onValueChanged, OpArg::ofFloat(value));
}

void Slider::setValueWithoutNotify(float v) {
    value = constrained(v);
}

float Slider::valueAtFraction(float fraction) const {
    // A reversed range runs downwards: from 10 to 0, fraction 0.25 gives 7.5.
    return minValue + (maxValue - minValue) * std::clamp(fraction, 0.f, 1.f);
}

}  // namespace engine
