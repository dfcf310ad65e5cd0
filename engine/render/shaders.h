#pragma once
// GLSL sources of the renderer's programs.
#include <string>

#include "engine/render/renderer_options.h"

namespace Engine::Shaders {

extern const char* const kSurfaceVertex;    ///< Instanced meshes: world position, normal, uv, colour.
/// Lit or unlit, shadows sampled through `filter`, fog, and with `pointLights`
/// the point lights (a loop a software rasteriser pays for even when it runs
/// no times, so views without point lights use a program without it).
std::string SurfaceFragment(ShadowFilter filter, bool pointLights);
extern const char* const kShadowVertex;     ///< Depth of instanced meshes from the directional light.
extern const char* const kShadowFragment;
extern const char* const kFullScreenVertex; ///< One triangle over the screen; vNdc and vUv.
extern const char* const kSkyFragment;      ///< Gradient, sun disc, stars, horizon fog.
extern const char* const kLineVertex;       ///< Debug lines.
extern const char* const kLineFragment;
extern const char* const kPostFragment;     ///< Chromatic aberration, tone map, grading, vignette, sRGB.

}  // namespace Engine::Shaders
