#pragma once
// GLSL sources of the renderer's programs.
namespace Engine::Shaders {

extern const char* const kSurfaceVertex;    ///< Meshes: world position, normal, uv, colour.
extern const char* const kSurfaceFragment;  ///< Lit or unlit, shadows, point lights, fog.
extern const char* const kShadowVertex;     ///< Depth from the directional light.
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex; ///< One triangle over the screen; vNdc and vUv.
extern const char* const kSkyFragment;      ///< Gradient, sun disc, stars, horizon fog.
extern const char* const kLineVertex;       ///< Debug lines.
extern const char* const kLineFragment;
extern const char* const kPostFragment;     ///< Chromatic aberration, tone map, grading, vignette, sRGB.

}  // namespace Engine::Shaders
