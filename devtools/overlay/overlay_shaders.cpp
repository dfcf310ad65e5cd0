/*
 * Holds the GLSL bodies that turn one instance record into a quad of two triangles. Attribute
 * locations follow the field order of the instance structs, and gl_VertexID indexes six corners,
 * so a draw has to supply six vertices per instance. Positions go from cells to the unit square by
 * scales.xy, then to clip space with y flipped.
 */
#include "devtools/overlay/overlay_shaders.h"

namespace OverlayShaders {

// Corners of the two triangles of a quad, in the unit square (y down).
#define QF_OVERLAY_CORNERS \
    "const vec2 k_Corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));\n" \
    "vec4 CellToClip(vec2 p) { return vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0); }\n"

// Thickness is worked out in reference pixels so that it stays even at any slope: a horizontal
// line gets dir (1, 0) and is moved 0.75 / 720 up and down, 1.5 pixels in all. Equal end points
// would make normalize divide by zero, hence the fixed direction.
const char* const k_LineVertex =
    "layout(location = 0) in vec4 linePosition;\n"
    "layout(location = 1) in vec4 lineColor;\n"
    "uniform vec4 scales;\n"
    "out vec4 v_Color;\n"
    QF_OVERLAY_CORNERS
    "const float k_HalfThickness = 0.75;  // reference pixels\n"
    "void main() {\n"
    "    vec2 corner = k_Corners[gl_VertexID];\n"
    "    vec2 a = linePosition.xy * scales.xy;\n"
    "    vec2 b = linePosition.zw * scales.xy;\n"
    "    vec2 along = (b - a) / scales.zw;\n"
    "    vec2 dir = dot(along, along) > 0.0 ? normalize(along) : vec2(1.0, 0.0);\n"
    "    vec2 side = vec2(-dir.y, dir.x) * scales.zw * k_HalfThickness;\n"
    "    vec2 p = mix(a, b, corner.x) + side * (corner.y * 2.0 - 1.0);\n"
    "    gl_Position = CellToClip(p);\n"
    "    v_Color = lineColor;\n"
    "}\n";

const char* const k_LineFragment =
    "in vec4 v_Color;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = v_Color; }\n";

// With 32-pixel cells in an atlas 960 wide, glyph column 3 spans u from 0.1 to 0.133, whatever
// quadSize is.
const char* const k_GlyphVertex =
    "layout(location = 0) in vec4 quadPositionAndUV;\n"
    "layout(location = 1) in vec4 quadSize;\n"
    "layout(location = 2) in vec4 quadColor;\n"
    "uniform vec4 scales;\n"
    "out vec4 v_Color;\n"
    "out vec2 v_UV;\n"
    QF_OVERLAY_CORNERS
    "void main() {\n"
    "    vec2 corner = k_Corners[gl_VertexID];\n"
    "    vec2 cell = quadPositionAndUV.xy + corner * quadSize.xy;\n"
    "    gl_Position = CellToClip(cell * scales.xy);\n"
    "    v_UV = (quadPositionAndUV.zw + corner) * scales.zw;\n"
    "    v_Color = quadColor;\n"
    "}\n";

// Alpha 0 marks a glyph: its coverage comes from the atlas. Otherwise a solid quad.
const char* const k_GlyphFragment =
    "uniform sampler2D glyphAtlas;\n"
    "in vec4 v_Color;\n"
    "in vec2 v_UV;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    if (v_Color.a == 0.0) fragColor = vec4(v_Color.rgb, texture(glyphAtlas, v_UV).a);\n"
    "    else fragColor = v_Color;\n"
    "}\n";

#undef QF_OVERLAY_CORNERS

}  // namespace OverlayShaders
