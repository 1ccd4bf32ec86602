#pragma once
// The began-touch test shared by the look probe, the lockers and the peek doors: a touch
// counts only in the frame it lands, and only when it lands inside the rectangle.

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace game {

/// Tests the touch list of the current frame against a screen rectangle.
class BeganTouch {
  public:
    /// True when a touch that began this frame lies inside the area. An empty area, or a
    /// World without input, is never touched.
    static bool inside(const engine::World& world, const engine::RectTransform* area);
};

}  // namespace game
