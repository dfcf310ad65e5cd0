#include "devtools/overlay/debug_overlay_resources.h"

#include <cstring>

#include "devtools/overlay/overlay_shaders.h"
#include "engine/asset/asset_database.h"
#include "engine/reflect/describe.h"
#include "engine/render/gpu.h"

#include <stb_image.h>

void DebugOverlayResources::Describe(Engine::TypeBuilder<DebugOverlayResources>& t) {
    t.Base<Engine::Asset>();
    t.Field("charCols", &DebugOverlayResources::charCols);
    t.Field("charRows", &DebugOverlayResources::charRows);
    t.Field("cellWidth", &DebugOverlayResources::cellWidth);
    t.Field("cellHeight", &DebugOverlayResources::cellHeight);
    t.Field("glyphAtlas", &DebugOverlayResources::glyphAtlas);
}

DebugOverlayResources::DebugOverlayResources() = default;
DebugOverlayResources::~DebugOverlayResources() = default;

void DebugOverlayResources::LoadAtlas(const Engine::AssetDatabase& assets) {
    const std::string where = path() + ": field 'glyphAtlas'";
    if (charCols <= 0 || charRows <= 0 || cellWidth <= 0 || cellHeight <= 0)
        throw Engine::ContentError(path() + ": charCols, charRows, cellWidth and cellHeight must be above 0");
    const std::string file = assets.Resolve(glyphAtlas).string();
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels)
        throw Engine::ContentError(where + ": cannot read the picture \"" + glyphAtlas + "\" (" +
                                   stbi_failure_reason() + ")");
    const bool fits = w >= charCols * cellWidth && h >= charRows * cellHeight;
    if (fits) {
        atlasPixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        atlasWidth = w;
        atlasHeight = h;
    }
    stbi_image_free(pixels);
    if (!fits)
        throw Engine::ContentError(where + ": \"" + glyphAtlas + "\" is " + std::to_string(w) + " by " +
                                   std::to_string(h) + " pixels, smaller than its " + std::to_string(charCols) +
                                   " by " + std::to_string(charRows) + " cells");
}

void DebugOverlayResources::CreateMaterials() {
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
