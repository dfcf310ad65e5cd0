/*
 * Turns a marked-up string into glyph quads and those into screen triangles. Populate calls
 * Layout, which asks UsedFont for a font, compares its inputs with those stored in `laid`, and
 * parses and shapes again only if one differs. The quads stay in rectangle units without tint or
 * canvas opacity, so Populate can move, fade or tint them without a new layout.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::UI {
namespace {

// Compares every field, exactly; a field added to TextLayoutSettings must be added here, or a
// change to it would reuse the old quads.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.fontSize == b.fontSize && a.pixelsPerUnit == b.pixelsPerUnit && a.size == b.size &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("Text", &Text::text);
    t.Field("Font", &Text::font);
    t.Field("FontSize", &Text::fontSize);
    t.Field("HorizontalAlignment", &Text::horizontalAlignment);
    t.Field("VerticalAlignment", &Text::verticalAlignment);
    t.Field("WordWrapping", &Text::wordWrapping);
    t.Field("LineSpacing", &Text::lineSpacing);
}

// An assigned font wins. Otherwise the default is loaded on first need and kept; a load that
// throws sets fontMissingReported, which stops both further attempts and repeated log lines.
Font* Text::UsedFont() {
    if (font) return font.Get();
    if (!defaultFont && !fontMissingReported) {
        try {
            defaultFont = world().assets().Load<Font>(kDefaultFont);
        } catch (const std::exception& e) {
            Log::Error(std::string("text widget has no font and the default font cannot be loaded: ") + e.what(), this);
            fontMissingReported = true;
        }
    }
    return defaultFont.Get();
}

const TextLayoutResult& Text::Layout(float pixelsPerUnit) {
    Font* f = UsedFont();
    if (!f) {
        quads.clear();
        result = {};
        return result;
    }
    auto* rt = entity() ? entity()->FindComponent<LayoutBox>() : nullptr;
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.size = rt ? rt->placedRect().size : Vector2{0, 0};
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = wordWrapping;
    settings.lineSpacing = lineSpacing;
    // Colour counts because it is baked into the quads, and the generation because their texture
    // coordinates belong to one state of the atlas.
    if (laid.font == f && laid.generation == f->generation() && laid.text == text && laid.color == color &&
        SameSettings(laid.settings, settings))
        return result;
    ParseRichText(text, color, rich);
    result = LayoutText(*f, rich, settings, scratch, quads);
    laid.text = text;
    laid.color = color;
    laid.font = f;
    laid.generation = result.generation;
    laid.settings = settings;
    return result;
}

void Text::Populate(UIMesh& mesh, const DrawContext& context) {
    Layout(context.pixelsPerUnit);
    if (quads.empty()) return;
    const Rect r = context.rect.placedRect();
    const ScreenMapping& toScreen = context.toScreen;
    const float alpha = context.alpha;
    // Add counts into the open batch, so the texture has to be set first; empty text has already
    // returned and opens no batch.
    mesh.SetTexture({nullptr, laid.font});
    for (const GlyphQuad& q : quads) {
        const Vector4 c{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a * alpha};
        const Vector2 lo = toScreen(r.min + q.min), hi = toScreen(r.min + q.max);
        const Vector2 loHi = toScreen(r.min + Vector2{q.min.x, q.max.y}), hiLo = toScreen(r.min + Vector2{q.max.x, q.min.y});
        // uvMin is the picture's top-left: the quad's top edge.
        const UIVertex bottomLeft{lo, {q.uvMin.x, q.uvMax.y}, c}, bottomRight{hiLo, {q.uvMax.x, q.uvMax.y}, c},
            topRight{hi, {q.uvMax.x, q.uvMin.y}, c}, topLeft{loHi, {q.uvMin.x, q.uvMin.y}, c};
        // Two triangles share the diagonal from bottom left to top right: six vertices, keeping
        // the batch a multiple of 3.
        mesh.Add(bottomLeft);
        mesh.Add(bottomRight);
        mesh.Add(topRight);
        mesh.Add(bottomLeft);
        mesh.Add(topRight);
        mesh.Add(topLeft);
    }
}

}  // namespace Engine::UI
