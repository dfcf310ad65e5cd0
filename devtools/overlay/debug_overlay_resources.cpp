/*
 * Prepares the overlay's drawing resources in two stages. LoadAtlas checks the described layout
 * and reads the picture into memory; CreateMaterials later uploads those pixels and builds the two
 * programs, so it needs a successful LoadAtlas before it. atlasPixels carries the picture between
 * the stages and is emptied after the upload, while atlasWidth and atlasHeight stay, because the
 * overlay derives its texture scales from them.
 */
#include "devtools/overlay/debug_overlay_resources.h"

#include <cstring>

#include "devtools/overlay/overlay_shaders.h"
#include "engine/asset/asset_database.h"
#include "engine/reflect/describe.h"
#include "engine/render/gpu.h"
#include "engine/render/texture2d.h"

void DebugOverlayResources::Describe(Engine::TypeBuilder<DebugOverlayResources>& t) {
    t.Base<Engine::Asset>();
    t.Field("charCols", &DebugOverlayResources::charCols);
    t.Field("charRows", &DebugOverlayResources::charRows);
    t.Field("cellWidth", &DebugOverlayResources::cellWidth);
    t.Field("cellHeight", &DebugOverlayResources::cellHeight);
    t.Field("glyphAtlas", &DebugOverlayResources::glyphAtlas);
}

// Defined here because the unique_ptr members need the complete Shader and Texture types, which
// the header only declares.
DebugOverlayResources::DebugOverlayResources() = default;
DebugOverlayResources::~DebugOverlayResources() = default;

void DebugOverlayResources::LoadAtlas(const Engine::AssetDatabase& assets) {
    const std::string where = path() + ": field 'glyphAtlas'";
    // Together with the size test below, this keeps atlasWidth and atlasHeight above 0, and
    // BindMaterials divides by both.
    if (charCols <= 0 || charRows <= 0 || cellWidth <= 0 || cellHeight <= 0)
        throw Engine::ContentError(path() + ": charCols, charRows, cellWidth and cellHeight must be above 0");
    std::shared_ptr<Engine::Texture2D> picture;
    try {
        picture = Engine::Texture2D::LoadPng(assets.Resolve(glyphAtlas));
    } catch (const Engine::ContentError& e) {
        throw Engine::ContentError(where + ": cannot read the picture \"" + glyphAtlas + "\" (" + e.what() + ")");
    }
    const int w = picture->width(), h = picture->height();
    // The default 30 by 16 cells of 32 pixels need at least 960 by 512. A larger picture passes
    // too, since the scales use its real size.
    const bool fits = w >= charCols * cellWidth && h >= charRows * cellHeight;
    if (fits) {
        atlasPixels = picture->pixels();
        atlasWidth = w;
        atlasHeight = h;
    }
    if (!fits)
        throw Engine::ContentError(where + ": \"" + glyphAtlas + "\" is " + std::to_string(w) + " by " +
                                   std::to_string(h) + " pixels, smaller than its " + std::to_string(charCols) +
                                   " by " + std::to_string(charRows) + " cells");
}

void DebugOverlayResources::CreateMaterials() {
    // glyphMaterial is assigned last, so once it is set the texture and the line program exist as
    // well. Render relies on the same test.
    if (glyphMaterial) return;
    atlasTexture = std::make_unique<Engine::Gpu::Texture>(atlasWidth, atlasHeight, atlasPixels.data(),
                                                          Engine::Gpu::TextureFilter::Linear);
    atlasPixels = {};
    lineMaterial = std::make_unique<Engine::Gpu::Shader>("overlay lines", OverlayShaders::k_LineVertex,
                                                         OverlayShaders::k_LineFragment);
    glyphMaterial = std::make_unique<Engine::Gpu::Shader>("overlay glyphs", OverlayShaders::k_GlyphVertex,
                                                          OverlayShaders::k_GlyphFragment);
    glyphMaterial->SetTexture("glyphAtlas", *atlasTexture);
}
