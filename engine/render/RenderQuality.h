#pragma once
// What each graphics quality level spends: the resolution of the 3D view, how many lights
// shine at once, whether the torch casts shadows, how detailed the glitch is.

namespace engine {

/// The costs of one quality level.
struct RenderQuality {
    /// Fraction of the window's resolution the 3D view is drawn at (then stretched).
    float resolutionScale = 1.f;
    /// Largest number of lights that shine in a frame (the nearest to the camera).
    int maxLights = 8;
    /// Whether the shadowed spot light (the torch) casts shadows.
    bool torchShadows = true;
    /// Size of the torch's shadow map in texels.
    int shadowMapSize = 1024;
    /// Scan-line bands of the digital glitch across the screen height.
    int glitchBands = 48;

    /// The costs of a level index (0 lowest); levels outside the list clamp to its ends.
    static RenderQuality forLevel(int level);
    /// Most lights any level shines (the shaders' array size).
    static constexpr int kMostLights = 8;
};

}  // namespace engine
