// Text layout with the real font: shaping of Danish letters, wrapping,
// alignment, line breaks and run colours on the glyph quads.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Lays out short strings with one real font and checks lines, sizes, positions and colours of the
// glyph quads. Most tests go through Lay, which parses the markup, runs LayoutText and takes the
// box around all quads, with Box supplying the settings. The font is loaded on the first call and
// kept for the whole process, so the tests share it. Positions are in canvas units with y growing
// upwards from the rectangle's bottom edge.
Font& TheFont() {
    static std::shared_ptr<Font> font = Font::LoadFile(std::filesystem::path(QF_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf");
    return *font;
}

struct Laid {
    TextLayoutResult result;
    std::vector<GlyphQuad> quads;
    // Box around the quads, measured apart from the layout's own result.size. With no quads it
    // stays inside out, min above max.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Laid Lay(const std::string& markup, TextLayoutSettings s) {
    RichText text;
    ParseRichText(markup, {1, 1, 1, 1}, text);
    TextLayoutScratch scratch;
    Laid out;
    out.result = LayoutText(TheFont(), text, s, scratch, out.quads);
    for (const GlyphQuad& q : out.quads) {
        out.minX = std::min(out.minX, q.min.x);
        out.maxX = std::max(out.maxX, q.max.x);
        out.minY = std::min(out.minY, q.min.y);
        out.maxY = std::max(out.maxY, q.max.y);
    }
    return out;
}

// Settings not named here keep their defaults, and the wrapping test relies on these: wrap on,
// lines starting at the left.
TextLayoutSettings Box(float width, float height, float fontSize = 20) {
    TextLayoutSettings s;
    s.size = {width, height};
    s.fontSize = fontSize;
    return s;
}

TEST(UITextLayout, DanishLettersHaveTheirOwnGlyphs) {
    const std::string text = "æøåÆØÅ";
    std::vector<ShapedGlyph> glyphs;
    // The range is in bytes, so the end is 12 for these six letters.
    TheFont().Shape(text, 0, static_cast<std::uint32_t>(text.size()), 20, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_NE(glyphs[i].glyph, 0u) << "letter " << i << " is missing from the font";
        EXPECT_EQ(glyphs[i].cluster, 2 * i) << "each letter is two bytes of UTF-8";
        EXPECT_GT(TheFont().Glyph(glyphs[i].glyph, 20).size.y, 0);
    }
    // Six distinct pictures.
    std::vector<std::uint32_t> ids;
    for (const auto& g : glyphs) ids.push_back(g.glyph);
    std::sort(ids.begin(), ids.end());
    // std::unique drops only neighbouring duplicates, hence the sort; it returns the end when
    // nothing was dropped.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(Lay(text, Box(400, 100)).quads.size(), 6u);
}

TEST(UITextLayout, LinesWrapAtBlanksAndLongWordsAreCut) {
    // Widths are measured on a line with ample room, so the box used below follows the font and no
    // metrics are written into the test.
    const float oneTwo = Lay("one two", Box(1000, 100)).result.size.x;
    const float all = Lay("one two three", Box(1000, 100)).result.size.x;
    // The box below is oneTwo + 2 wide; this gap makes certain that the third word can't fit in
    // it.
    ASSERT_LT(oneTwo + 5, all);

    const Laid wrapped = Lay("one two three", Box(oneTwo + 2, 100));
    EXPECT_EQ(wrapped.result.lines, 2);
    EXPECT_LE(wrapped.result.size.x, oneTwo + 2);
    // "three" sits on the second line, below and starting at the left again.
    ASSERT_EQ(wrapped.quads.size(), 11u);
    // Blanks give no quads, so the eleven are 3 + 3 + 5 letters and index 6 is the "t" of "three".
    EXPECT_LT(wrapped.quads[6].max.y, wrapped.quads[0].min.y + 1);
    EXPECT_LT(wrapped.quads[6].min.x, 3);

    TextLayoutSettings unwrapped = Box(oneTwo + 2, 100);
    unwrapped.wrap = false;
    EXPECT_EQ(Lay("one two three", unwrapped).result.lines, 1);

    const Laid cut = Lay("abcdefghijklmnop", Box(40, 200));
    EXPECT_GE(cut.result.lines, 3);
    EXPECT_LE(cut.maxX, 40.5f);
    // All 16 letters are still there: cutting a word moves letters to new lines and loses none.
    EXPECT_EQ(cut.quads.size(), 16u);
}

TEST(UITextLayout, LineBreaksStartNewLines) {
    EXPECT_EQ(Lay("a\nb", Box(400, 100)).result.lines, 2);
    // The empty line between two breaks counts as a line.
    EXPECT_EQ(Lay("a\n\nb", Box(400, 100)).result.lines, 3);
    EXPECT_EQ(Lay("a<br>b", Box(400, 100)).result.lines, 2);
}

TEST(UITextLayout, LinesAreAlignedInTheRectangle) {
    const float width = 300, height = 120;
    auto aligned = [&](HorizontalAlignment h, VerticalAlignment v) {
        TextLayoutSettings s = Box(width, height);
        s.horizontal = h;
        s.vertical = v;
        return Lay("Word", s);
    };
    const Laid left = aligned(HorizontalAlignment::Left, VerticalAlignment::Top);
    const Laid centre = aligned(HorizontalAlignment::Center, VerticalAlignment::Middle);
    const Laid right = aligned(HorizontalAlignment::Right, VerticalAlignment::Bottom);
    EXPECT_LT(left.minX, 3);
    EXPECT_NEAR((centre.minX + centre.maxX) / 2, width / 2, 2);
    EXPECT_GT(right.maxX, width - 3);
    EXPECT_LE(right.maxX, width + 0.5f);
    // Top keeps the letters under the top edge, bottom above the bottom edge,
    // middle halfway between the two.
    EXPECT_LE(left.maxY, height);
    EXPECT_GT(left.maxY, height - 10);
    EXPECT_GE(right.minY, 0);
    // The same word is laid out each time, so the bottoms of its box can be compared. If top gives
    // 100 and bottom 4, middle must be near 52, as 52 - 4 is half of 96.
    EXPECT_NEAR(centre.minY - right.minY, (left.minY - right.minY) / 2, 1);
}

TEST(UITextLayout, GlyphsTakeTheirRunsColours) {
    // The alpha tag is never closed, so it holds to the end of the text. On a quad the run's
    // opacity ends up in the colour's alpha.
    const Laid laid = Lay("<color=#FF0000>ab</color>c<alpha=#80>d", Box(400, 100));
    ASSERT_EQ(laid.quads.size(), 4u);
    EXPECT_EQ(laid.quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(laid.quads[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(laid.quads[2].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(laid.quads[3].color, (Color{1, 1, 1, 128 / 255.0f}));
}

TEST(UITextLayout, ScaledCanvasesGetGlyphsMadeAtScreenSize) {
    TextLayoutSettings one = Box(400, 100), two = Box(400, 100);
    two.pixelsPerUnit = 2;
    const Laid a = Lay("Hej", one), b = Lay("Hej", two);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    // The same size in canvas units, from a picture with twice the pixels.
    EXPECT_NEAR(a.result.size.x, b.result.size.x, 1);
    // Texture coordinates are fractions of the atlas, so the atlas size turns their span into
    // pixel rows. A letter 15 rows high should have about 30 at two pixels per unit; the tolerance
    // allows for rounding.
    const float aPixels = (a.quads[0].uvMax.y - a.quads[0].uvMin.y) * Font::kAtlasSize;
    const float bPixels = (b.quads[0].uvMax.y - b.quads[0].uvMin.y) * Font::kAtlasSize;
    EXPECT_NEAR(bPixels, 2 * aPixels, 2);
}

}  // namespace
