#pragma once
// A font from a TrueType or OpenType file in content (".ttf"), shaped with
// HarfBuzz and rasterised with FreeType into a glyph atlas at run time. Glyphs
// are made on first use at the pixel size asked for; when the atlas is full it
// starts again empty and `generation` changes, so laid-out text must be laid
// out again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/math/math.h"
#include "engine/ui/glyph_atlas.h"

namespace Engine {
template <class T> class TypeBuilder;
namespace Gpu { class Texture; }
}  // namespace Engine

namespace Engine::UI {

/// One glyph of shaped text, in pixels at the size it was shaped at.
struct ShapedGlyph {
    std::uint32_t glyph = 0;    ///< Glyph index in the font.
    std::uint32_t cluster = 0;  ///< Byte offset of the character it came from.
    float advance = 0;          ///< Pen movement after it.
    Vector2 offset{0, 0};       ///< Shift of this glyph from the pen.
};

/// A glyph's picture in the atlas.
struct AtlasGlyph {
    Vector2 origin{0, 0};  ///< Bottom-left of the picture from the pen on the baseline, pixels, y up.
    Vector2 size{0, 0};    ///< Picture size in pixels (0 for blanks).
    Vector2 uvMin{0, 0};   ///< Top-left corner in the atlas texture (v = 0 at the top).
    Vector2 uvMax{0, 0};   ///< Bottom-right corner.
};

/// Vertical measures of a pixel size, in pixels.
struct FontMetrics {
    float ascender = 0;    ///< Baseline to the top of the tallest letters.
    float descender = 0;   ///< Baseline to the bottom of the lowest (negative).
    float lineHeight = 0;  ///< Baseline to baseline.
};

class Font : public Asset {
public:
    Font();
    ~Font() override;
    static void Describe(TypeBuilder<Font>& t);

    /// Reads a font file; throws ContentError naming the file when it cannot.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);

    FontMetrics Metrics(int pixelSize);
    /// Shapes the bytes [begin, begin + length) of `text` (the rest is context);
    /// clusters are offsets into `text`. `out` is refilled.
    void Shape(std::string_view text, std::uint32_t begin, std::uint32_t length, int pixelSize,
               std::vector<ShapedGlyph>& out);
    /// The glyph's picture, rasterised on first use.
    const AtlasGlyph& Glyph(std::uint32_t glyph, int pixelSize);

    /// Changes whenever the atlas was emptied; glyphs from before are gone.
    int generation() const { return atlasGeneration; }
    /// The atlas on the GPU, brought up to date (needs the GL context).
    const Gpu::Texture& gpu();

    static constexpr int kAtlasSize = 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int atlasGeneration = 0;
};

}  // namespace Engine::UI
