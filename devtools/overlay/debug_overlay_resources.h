#pragma once
// What the overlay draws with, loaded once per run from the resource asset
// "DebugOverlayResources": the glyph atlas layout and picture, and the two GPU
// programs ("materials") made from it once a GL context exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/asset.h"

namespace Engine {
template <class T> class TypeBuilder;
class AssetDatabase;
namespace Gpu {
class Shader;
class Texture;
}  // namespace Gpu
}  // namespace Engine

class DebugOverlayResources : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<DebugOverlayResources>& t);
    DebugOverlayResources();
    ~DebugOverlayResources() override;

    int charCols = 30;       ///< Glyph cells per atlas row.
    int charRows = 16;       ///< Glyph rows in the atlas.
    int cellWidth = 32;      ///< Pixels per glyph cell, across.
    int cellHeight = 32;     ///< Pixels per glyph cell, down.
    std::string glyphAtlas;  ///< Content path of the atlas picture (white glyphs, coverage in alpha), code 32 first.

    /// Reads the atlas picture; throws Engine::ContentError naming this asset and
    /// the field when it is missing or smaller than its cells.
    void LoadAtlas(const Engine::AssetDatabase& assets);
    /// Makes the GPU texture and the two programs on first call; needs a current GL context.
    void CreateMaterials();

    int atlasWidth = 0;   ///< Pixels of the atlas picture, across (after LoadAtlas).
    int atlasHeight = 0;  ///< Pixels of the atlas picture, down.
    std::unique_ptr<Engine::Gpu::Shader> lineMaterial;   ///< Draws LineInstanceData.
    std::unique_ptr<Engine::Gpu::Shader> glyphMaterial;  ///< Draws QuadInstanceData with the atlas.

private:
    std::vector<std::uint8_t> atlasPixels;  ///< RGBA until uploaded.
    std::unique_ptr<Engine::Gpu::Texture> atlasTexture;  ///< The atlas on the GPU, once made.
};
