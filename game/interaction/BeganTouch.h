#pragma once
// The began-touch test shared by the look probe, the lockers and the peek doors: a touch
// counts only in the frame it lands, and only when it lands inside the rectangle, on no
// screen drawn over the rectangle's own (a pause menu, the laptop, a story panel).

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace game {

/// Tests the touch list of the current frame against a screen rectangle.
class BeganTouch {
  public:
    /// True when a touch that began this frame lies inside the area and was not taken by a
    /// widget of a canvas drawn above the area's. An empty area, or a World without input, is
    /// never touched.
    static bool inside(const engine::World& world, const engine::RectTransform* area);

  private:
    static bool takenByAScreenAbove(const engine::World& world, const engine::RectTransform& area,
                                    engine::Vec2 at);
};

}  // namespace game
