#pragma once
// How the player wants the on-screen controls laid out: a safe-area margin kept free along
// every edge and a mirrored (left-handed) layout. Canvases that opt in follow it.

#include "engine/core/System.h"

namespace engine {

class World;

/// The player's layout choices for HUD canvases; survives scene loads, not a restart.
class ScreenLayout : public System {
  public:
    /// Holds settings only: the frame never calls it.
    PhaseSet phases() const override { return 0; }
    /// Largest safe-area margin, as a fraction of the screen's width and height.
    static constexpr float kMaxSafeArea = 0.05f;

    /// The ScreenLayout of the World, added if it has none yet.
    static ScreenLayout& of(World& world);
    /// The ScreenLayout of the World, or null when it has none (layout as authored).
    static const ScreenLayout* find(const World& world);

    /// Margin kept free along each edge, as a fraction of the screen size (0 to kMaxSafeArea).
    float safeArea() const { return safeArea_; }
    /// Sets the margin, clamped into 0 to kMaxSafeArea (a non-number reads as 0).
    void setSafeArea(float fraction);
    /// True when HUD canvases are mirrored left to right.
    bool mirrored = false;

  private:
    float safeArea_ = 0.f;
};

}  // namespace engine
