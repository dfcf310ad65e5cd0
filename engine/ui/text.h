#pragma once
// A text widget: UTF-8 text with rich-text markup (see rich_text.h), shaped and
// wrapped in its rectangle with the font at `fontSize` canvas units, aligned
// across and up-down. Glyphs are made at the size they appear on the screen.
// The layout is redone only when the text, its settings, the rectangle's size
// or the canvas scale change.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace Engine::UI {

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    /// The font used when `font` is empty.
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    std::string text;                ///< What is shown, with markup.
    Ref<Font> font;                  ///< Empty: kDefaultFont from content.
    float fontSize = 36;             ///< Letter size in canvas units.
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;  ///< Where lines sit across.
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;         ///< Where the lines sit up-down.
    bool wordWrapping = true;        ///< Break lines wider than the rectangle.
    float lineSpacing = 1;           ///< Multiplies the font's line height.

    /// Lays the text out now if anything changed (the canvas scale is the one last placed).
    const TextLayoutResult& Layout(float pixelsPerUnit);
    /// The glyph quads of the last layout, in rectangle units from its bottom-left corner.
    const std::vector<GlyphQuad>& glyphs() const { return quads; }

    void Populate(UIMesh& mesh, const DrawContext& context) override;

private:
    Font* UsedFont();
    /// The inputs of the last layout, to see whether another is needed.
    struct Laid {
        std::string text;
        Color color;
        Font* font = nullptr;
        int generation = -1;
        TextLayoutSettings settings;
    } laid;
    RichText rich;
    TextLayoutScratch scratch;
    std::vector<GlyphQuad> quads;
    TextLayoutResult result;
    Ref<Font> defaultFont;
    bool fontMissingReported = false;
};

}  // namespace Engine::UI
