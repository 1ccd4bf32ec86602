#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).

#include "engine/core/Math.h"

namespace engine {

/// A screen rectangle from its lower-left to its upper-right corner.
struct ScreenRect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    /// True when the point lies inside or on the border.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// The centre point.
    Vec2 center() const { return (min + max) * 0.5f; }
    /// Width and height.
    Vec2 size() const { return max - min; }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
