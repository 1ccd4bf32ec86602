#pragma once
// The GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

/// Shapes the unit meshes by instance (capsules included) and passes world position and normal.
extern const char* const kSceneVertex;
/// Lit surfaces: procedural pattern, emission, point and spot lights, the torch's shadow, fog.
extern const char* const kSceneFragment;
/// The same shaping for the shadow map's depth-only pass.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// A full-screen triangle.
extern const char* const kScreenVertex;
/// Post-processing: glitch (scan-line offsets, colour split, noise), exposure, tone, vignette.
extern const char* const kPostFragment;
/// A dark moving scene behind a video's title card.
extern const char* const kTitleCardFragment;
/// HUD quads in pixels: a texture (text, or plain white) tinted, cut by a fill amount.
extern const char* const kHudVertex;
extern const char* const kHudFragment;

}  // namespace engine::shaders
