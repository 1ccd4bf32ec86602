/*
 * Turns finger offsets into `difference`, in one of two modes chosen by the shared isDynamic flag.
 * A fixed stick reports the raw offset and leaves the handle to the base class. A floating one
 * moves its base to the finger on press, then drags the base along once the finger passes
 * moveThreshold.
 */
#include "game/player/MovementStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::OnScreenStick;
using engine::RectTransform;
using engine::Ref;

NW_REGISTER(MovementStick) {
    type.field("background", static_cast<Ref<RectTransform> MovementStick::*>(&OnScreenStick::background));
    type.field("handle", static_cast<Ref<RectTransform> MovementStick::*>(&OnScreenStick::handle));
    type.field("handleRange", static_cast<float MovementStick::*>(&OnScreenStick::handleRange));
    type.field("deadZone", static_cast<float MovementStick::*>(&OnScreenStick::deadZone));
    type.field("axisOptions", static_cast<engine::StickAxes MovementStick::*>(&OnScreenStick::axisOptions));
    type.field("difference", &MovementStick::difference);
    type.field("moveThreshold", &MovementStick::moveThreshold);
    type.operation("SetDynamic", &MovementStick::SetDynamic);
}

void MovementStick::SetDynamic(bool dynamic) {
    isDynamic = dynamic;
}

void MovementStick::start() {
    // A negative threshold would let every magnitude pass the test in handleInput, even a finger
    // resting on the centre.
    moveThreshold = std::abs(moveThreshold);
    if (isDynamic) showBase(false);
}

void MovementStick::showBase(bool shown) {
    if (RectTransform* base = background.get()) base->gameObject().setActive(shown);
}

void MovementStick::pressed(const engine::PointerEvent& event) {
    if (isDynamic) moveBaseTo(event.position);
    showBase(true);
}

void MovementStick::handleInput(float magnitude, engine::Vec2 direction, engine::Vec2 radius) {
    if (!isDynamic) {
        // The finger's raw offset in canvas units; the handle then follows the usual rule.
        difference = direction * magnitude * radius;
        OnScreenStick::handleInput(magnitude, direction, radius);
        return;
    }
    // Floating: past the threshold the base follows the finger; inside it the last
    // displacement holds, so a finger held still keeps the player walking.
    if (magnitude > moveThreshold) {
        // Only the excess counts: with moveThreshold 1, a magnitude of 1.5 gives half a radius
        // along direction, and the base is shifted by that same displacement.
        difference = direction * (magnitude - moveThreshold) * radius;
        if (RectTransform* base = background.get()) base->anchoredPosition += base->anchoredDelta(difference);
    }
}

float MovementStick::keyReach() const {
    // Makes up for the subtraction in handleInput: with threshold 1 the reach is 2, and 2 - 1
    // leaves one radius.
    return isDynamic ? moveThreshold + 1.f : 1.f;
}

void MovementStick::released() {
    showBase(false);
    difference = engine::Vec2(0.f);
}

}  // namespace game
