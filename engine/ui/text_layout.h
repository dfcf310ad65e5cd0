#pragma once
// Lays rich text out in a rectangle: shapes each paragraph with the font,
// wraps lines at blanks (a word longer than the line is cut between letters),
// aligns the lines and gives one quad per visible glyph, in the rectangle's
// own units with the origin at its bottom-left corner.
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace Engine::UI {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// How to lay a text out.
struct TextLayoutSettings {
    float fontSize = 24;         ///< Letter size in rectangle units.
    float pixelsPerUnit = 1;     ///< Screen pixels per unit (the canvas scale): glyphs are made at fontSize × this.
    Vector2 size{100, 100};      ///< The rectangle, in units.
    HorizontalAlignment horizontal = HorizontalAlignment::Left;  ///< Where lines sit across.
    VerticalAlignment vertical = VerticalAlignment::Top;         ///< Where the block of lines sits.
    bool wrap = true;            ///< Break lines that are wider than the rectangle.
    float lineSpacing = 1;       ///< Multiplies the font's line height.
};

/// One glyph to draw.
struct GlyphQuad {
    Vector2 min{0, 0}, max{0, 0};      ///< Corners in rectangle units, from its bottom-left.
    Vector2 uvMin{0, 0}, uvMax{0, 0};  ///< Atlas corners (uvMin at the top-left).
    Color color;                       ///< Run colour with the run's opacity in a.
};

/// The result besides the quads.
struct TextLayoutResult {
    int lines = 0;            ///< Lines after wrapping.
    Vector2 size{0, 0};       ///< Width of the widest line and height of the block, in units.
    int generation = 0;       ///< The font's atlas generation the quads belong to.
};

/// Buffers reused from one layout to the next.
struct TextLayoutScratch {
    std::vector<ShapedGlyph> glyphs;     ///< Every paragraph's glyphs, in order.
    std::vector<ShapedGlyph> paragraph;  ///< One paragraph as shaped.
    struct Line {
        std::size_t begin, end;  ///< Glyph range in `glyphs`.
        float width;             ///< Pixels, trailing blanks left out.
    };
    std::vector<Line> lines;             ///< Lines after wrapping, top first.
};

/// Lays `text` out with `font`; `quads` is refilled.
TextLayoutResult LayoutText(Font& font, const RichText& text, const TextLayoutSettings& settings,
                            TextLayoutScratch& scratch, std::vector<GlyphQuad>& quads);

}  // namespace Engine::UI
