#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle (or the canvas).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Canvas;

/// Anchors, pivot, position and size of a UI element, in canvas units.
class RectTransform : public Component {
    NW_COMPONENT(RectTransform)
  public:
    /// Corners of the anchor box as fractions of the parent rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// Point of the own rectangle, as fractions of its size, that sits at the anchored position.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor reference point.
    Vec2 anchoredPosition{0.f};
    /// Size added to the anchor box's size.
    Vec2 sizeDelta{100.f, 100.f};
    /// On a canvas that keeps inside the safe area, this direct child is laid out against the
    /// whole screen all the same (full-screen fades and overlays).
    bool ignoresSafeArea = false;
    /// Depth kept with the position (the third coordinate of a screen point).
    float depth = 0.f;

    /// The rectangle in canvas units of the root canvas (lower-left origin).
    ScreenRect canvasRect() const;
    /// The rectangle in screen pixels.
    ScreenRect screenRect() const;
    /// The pivot's screen position in pixels, with depth as z.
    Vec3 screenPosition() const;
    /// The change of anchoredPosition that moves the element by a delta in screen directions
    /// (canvas units): x turns round on a canvas mirrored for the left hand.
    Vec2 anchoredDelta(Vec2 screenDelta) const;
    /// Moves the element so that its pivot lands on a screen point (pixels); z becomes the depth.
    void setScreenPosition(const Vec3& pixels);
    /// True when a screen point (pixels) lies inside the rectangle.
    bool containsScreenPoint(Vec2 pixels) const { return screenRect().contains(pixels); }

    /// The canvas this element belongs to (the nearest one up the hierarchy), or null.
    Canvas* canvas() const;
    /// Pixels per canvas unit (1 without a canvas).
    float scaleFactor() const;

  private:
    const RectTransform* parentRect() const;
    bool mirrored() const;
};

}  // namespace engine
