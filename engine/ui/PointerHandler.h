#pragma once
// Widgets that follow a finger themselves (an on-screen stick) take the pointer's landing,
// its drags and its lifting from the EventSystem through this interface.

#include "engine/core/TypeRegistry.h"

namespace engine {

/// A component that handles pointer events of its own element. The EventSystem calls it when
/// a touch lands on the element, on each move of that touch (wherever it goes) and when it lifts.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// A touch landed on the element.
    virtual void onPointerDown(const PointerEvent& event) {}
    /// The touch that landed on the element moved.
    virtual void onDrag(const PointerEvent& event) {}
    /// That touch lifted.
    virtual void onPointerUp(const PointerEvent& event) {}
};

}  // namespace engine
