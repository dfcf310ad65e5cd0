// glyphatlas: renders the characters of a monospaced font into a grid of
// cells for the developer overlay, white with the glyph's coverage in alpha.
//
//   glyphatlas <font file> <output png> [columns rows cell-width cell-height]
//
// Cell (column, row) holds code 32 + row * columns + column; codes the font
// lacks, and the control codes 127 to 159, stay empty. Each glyph is scaled on
// its own axes to fill its cell the way the overlay stretches cells on screen:
// the advance across, ascender to descender down.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int k_FirstCode = 32;
constexpr float k_Fill = 0.94f;  ///< Part of the cell a glyph's box may fill, leaving a margin against bleeding.

struct Layout {
    int columns = 30;     ///< Cells across.
    int rows = 16;        ///< Cells down.
    int cellWidth = 32;   ///< Pixels.
    int cellHeight = 32;  ///< Pixels.
};

bool IsControl(int code) { return code >= 127 && code < 160; }

int Fail(const std::string& message) {
    std::fprintf(stderr, "glyphatlas: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7)
        return Fail("usage: glyphatlas <font file> <output png> [columns rows cell-width cell-height]");
    const std::string fontPath = argv[1];
    const std::string outPath = argv[2];
    Layout layout;
    if (argc == 7) {
        layout = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
        if (layout.columns <= 0 || layout.rows <= 0 || layout.cellWidth <= 0 || layout.cellHeight <= 0)
            return Fail("columns, rows and cell sizes must be whole numbers above 0");
    }

    FT_Library library;
    if (FT_Init_FreeType(&library)) return Fail("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face)) return Fail("cannot read the font " + fontPath);
    if (!FT_IS_SCALABLE(face)) return Fail(fontPath + " is not a scalable font");

    // Scale each axis so that the advance fills the cell's width and ascender
    // to descender its height.
    FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE);
    const float advance = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
    const float extent = static_cast<float>(face->ascender - face->descender) / static_cast<float>(face->units_per_EM);
    const float emX = k_Fill * static_cast<float>(layout.cellWidth) / advance;
    const float emY = k_Fill * static_cast<float>(layout.cellHeight) / extent;
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(emX)), static_cast<FT_UInt>(std::lround(emY)));
    const float ascender = static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM) * emY;
    const int baseline =
        static_cast<int>(std::lround((static_cast<float>(layout.cellHeight) - k_Fill * static_cast<float>(layout.cellHeight)) / 2 + ascender));

    const int width = layout.columns * layout.cellWidth;
    const int height = layout.rows * layout.cellHeight;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;

    int drawn = 0;
    for (int cell = 0; cell < layout.columns * layout.rows; ++cell) {
        const int code = k_FirstCode + cell;
        if (IsControl(code) || FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) == 0) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        const int cellX = (cell % layout.columns) * layout.cellWidth;
        const int cellY = (cell / layout.columns) * layout.cellHeight;
        const int penX = (layout.cellWidth - static_cast<int>(g->advance.x >> 6)) / 2;
        for (unsigned y = 0; y < g->bitmap.rows; ++y) {
            const int py = baseline - g->bitmap_top + static_cast<int>(y);
            if (py < 0 || py >= layout.cellHeight) continue;
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                const int px = penX + g->bitmap_left + static_cast<int>(x);
                if (px < 0 || px >= layout.cellWidth) continue;
                const std::size_t at =
                    (static_cast<std::size_t>(cellY + py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cellX + px)) * 4;
                rgba[at + 3] = std::max(rgba[at + 3], g->bitmap.buffer[y * static_cast<unsigned>(g->bitmap.pitch) + x]);
            }
        }
        ++drawn;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    if (!stbi_write_png(outPath.c_str(), width, height, 4, rgba.data(), width * 4))
        return Fail("cannot write " + outPath);
    std::printf("glyphatlas: %d glyphs in %d by %d cells of %d by %d pixels -> %s\n", drawn, layout.columns,
                layout.rows, layout.cellWidth, layout.cellHeight, outPath.c_str());
    return 0;
}
