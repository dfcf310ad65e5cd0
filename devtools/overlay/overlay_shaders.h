#pragma once
// GLSL of the overlay's two programs. Both read their instances from the
// storage block "positionBuffer" (vertex / 6 selects the instance, vertex mod 6
// the corner of its two triangles) and map cells to the screen with "scales".
namespace OverlayShaders {

/// LineInstanceData; scales = (1 / columns, 1 / rows, 1 / reference width px, 1 / reference height px).
extern const char* const k_LineVertex;
extern const char* const k_LineFragment;
/// QuadInstanceData; scales = (1 / columns, 1 / rows, cell width / atlas width, cell height / atlas height).
extern const char* const k_GlyphVertex;
extern const char* const k_GlyphFragment;

}  // namespace OverlayShaders
