/*
 * Turns rich text into positioned quads by way of two index-based buffers. LayoutText calls
 * LayoutOnce, which shapes the newline-separated paragraphs into one shared glyph array, lets
 * BreakLines record each line as a range of that array, then walks the lines to place their
 * glyphs. Positions are computed in pixels and divided by the pixels per unit only when stored.
 * All lines must be broken before the first is placed, because vertical alignment needs the height
 * of the whole block.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {

// The cluster is used as a byte offset into the whole text, not into the paragraph. Only a space
// counts as blank; a tab is treated like a letter.
bool IsBlank(const RichText& text, const ShapedGlyph& g) { return text.text[g.cluster] == ' '; }

/// Greedy line breaking of the glyphs [from, to) into `lines`.
void BreakLines(const RichText& text, const std::vector<ShapedGlyph>& glyphs, std::size_t from, std::size_t to,
                float maxWidth, bool wrap, std::vector<TextLayoutScratch::Line>& lines) {
    // With glyphs 10 wide and maxWidth 45, "ab cd" fits up to c (40). d would reach 50, so [0, 3)
    // is stored with width 20, and c, already passed, is summed again to restart the pen at 10.
    std::size_t lineStart = from;
    std::size_t breakAt = from;  // first glyph after the latest run of blanks on this line
    float breakWidth = 0;        // line width before those blanks
    float pen = 0, inked = 0;    // pen position; width up to the last non-blank glyph
    for (std::size_t i = from; i < to; ++i) {
        const ShapedGlyph& g = glyphs[i];
        if (IsBlank(text, g)) {
            if (i == lineStart || !IsBlank(text, glyphs[i - 1])) breakWidth = inked;
            pen += g.advance;
            breakAt = i + 1;
            continue;
        }
        // Blanks never get here, so they may hang past the edge. Requiring i > lineStart leaves at
        // least one glyph on a line, even one wider than maxWidth; the 0.01 absorbs rounding in
        // the summed advances.
        if (wrap && i > lineStart && pen + g.advance > maxWidth + 0.01f) {
            if (breakAt > lineStart && breakAt <= i) {
                lines.push_back({lineStart, breakAt, breakWidth});
                lineStart = breakAt;
            } else {  // one word wider than the line: cut it here
                lines.push_back({lineStart, i, inked});
                lineStart = i;
            }
            breakAt = lineStart;
            pen = 0;
            for (std::size_t k = lineStart; k < i; ++k) pen += glyphs[k].advance;
            inked = pen;
        }
        pen += g.advance;
        inked = pen;
    }
    // A line ending in blanks is measured without them.
    if (to > lineStart && IsBlank(text, glyphs[to - 1])) inked = breakWidth;
    // Reached for an empty range too, so an empty paragraph still takes up one line, of width 0.
    lines.push_back({lineStart, to, inked});
}

// Needs the runs sorted by `begin`: it steps back from the first run that starts after `byte`.
// With runs starting at 0 and 5, byte 4 gives the first and byte 5 the second. Null when no run
// starts at or before `byte`.
const TextRun* RunAt(const RichText& text, std::uint32_t byte) {
    auto after = std::upper_bound(text.runs.begin(), text.runs.end(), byte,
                                  [](std::uint32_t b, const TextRun& r) { return b < r.begin; });
    return after == text.runs.begin() ? nullptr : &*(after - 1);
}

TextLayoutResult LayoutOnce(Font& font, const RichText& text, const TextLayoutSettings& settings,
                            TextLayoutScratch& scratch, std::vector<GlyphQuad>& quads) {
    quads.clear();
    scratch.glyphs.clear();
    scratch.lines.clear();
    TextLayoutResult result;
    // Read before any glyph is fetched, so that a restart of the atlas during this pass shows up
    // as a difference in LayoutText.
    result.generation = font.generation();
    const float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(settings.fontSize * ppu)));
    const float width = settings.size.x * ppu, height = settings.size.y * ppu;

    // Shape and break every paragraph.
    const std::string& s = text.text;
    // "a\n" gives two paragraphs, the second one empty, and an empty text gives one, so lineCount
    // below is at least 1.
    for (std::size_t begin = 0;;) {
        std::size_t end = s.find('\n', begin);
        if (end == std::string::npos) end = s.size();
        font.Shape(s, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin), pixelSize,
                   scratch.paragraph);
        const std::size_t first = scratch.glyphs.size();
        scratch.glyphs.insert(scratch.glyphs.end(), scratch.paragraph.begin(), scratch.paragraph.end());
        BreakLines(text, scratch.glyphs, first, scratch.glyphs.size(), width, settings.wrap, scratch.lines);
        if (end == s.size()) break;
        begin = end + 1;
    }

    const FontMetrics m = font.Metrics(pixelSize);
    const float lineAdvance = m.lineHeight * settings.lineSpacing;
    const int lineCount = static_cast<int>(scratch.lines.size());
    const float blockHeight = m.ascender - m.descender + static_cast<float>(lineCount - 1) * lineAdvance;
    float top = 0;  // block top, pixels down from the rectangle's top
    if (settings.vertical == VerticalAlignment::Middle) top = (height - blockHeight) / 2;
    else if (settings.vertical == VerticalAlignment::Bottom) top = height - blockHeight;

    float widest = 0;
    for (int li = 0; li < lineCount; ++li) {
        const TextLayoutScratch::Line& line = scratch.lines[static_cast<std::size_t>(li)];
        widest = std::max(widest, line.width);
        float x = 0;
        if (settings.horizontal == HorizontalAlignment::Center) x = (width - line.width) / 2;
        else if (settings.horizontal == HorizontalAlignment::Right) x = width - line.width;
        x = std::round(x);
        // y grows upwards, so later lines subtract more: height 100, top 0, ascender 20 and
        // advance 30 put the baselines at 80, 50 and 20.
        const float baseline = std::round(height - top - m.ascender - static_cast<float>(li) * lineAdvance);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& g = scratch.glyphs[i];
            const AtlasGlyph& picture = font.Glyph(g.glyph, pixelSize);
            // Blanks and glyphs with an empty picture give no quad but still move x by their
            // advance.
            if (picture.size.x > 0 && !IsBlank(text, g)) {
                const TextRun* run = RunAt(text, g.cluster);
                GlyphQuad q;
                const Vector2 corner{x + g.offset.x + picture.origin.x, baseline + g.offset.y + picture.origin.y};
                q.min = corner / ppu;
                q.max = (corner + picture.size) / ppu;
                q.uvMin = picture.uvMin;
                q.uvMax = picture.uvMax;
                if (run) q.color = {run->color.r, run->color.g, run->color.b, run->alpha};
                quads.push_back(q);
            }
            x += g.advance;
        }
    }
    result.lines = lineCount;
    result.size = Vector2{widest, blockHeight} / ppu;
    return result;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const RichText& text, const TextLayoutSettings& settings,
                            TextLayoutScratch& scratch, std::vector<GlyphQuad>& quads) {
    TextLayoutResult result = LayoutOnce(font, text, settings, scratch, quads);
    // The atlas started over while glyphs were being made: earlier quads point at
    // pictures that are gone, so lay out again with the fresh atlas.
    if (result.generation != font.generation()) result = LayoutOnce(font, text, settings, scratch, quads);
    return result;
}

}  // namespace Engine::UI
