#pragma once
// The overlay's per-instance records exactly as the GPU programs read them
// (std430, 32-bit floats, no gaps).

/// One glyph or solid rectangle. A glyph has colour alpha 0 and its atlas cell
/// in positionAndUV.zw; a solid rectangle has cell (0, 0) and its own alpha.
struct QuadInstanceData {
    float positionAndUV[4];  ///< x, y (cells, top-left corner), glyph column, glyph row.
    float size[4];           ///< Width, height (cells), 0, 0.
    float color[4];          ///< r, g, b, a.
};
static_assert(sizeof(QuadInstanceData) == 48);

/// One line between two points.
struct LineInstanceData {
    float position[4];  ///< x1, y1, x2, y2 (cells).
    float color[4];     ///< r, g, b, a.
};
static_assert(sizeof(LineInstanceData) == 32);
