#pragma once
// The picture glyphs are drawn from: coverage bitmaps packed on shelves into
// one RGBA image (white, coverage in alpha), with the rows changed since the
// last upload remembered so that only those go to the GPU.
#include <cstdint>
#include <vector>

namespace Engine::UI {

class GlyphAtlas {
public:
    GlyphAtlas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    /// width * height RGBA8 values, top row first.
    const std::vector<std::uint8_t>& pixels() const { return rgba; }

    /// Copies a coverage bitmap (`pitch` bytes per row, top row first) into a
    /// free place; false when the atlas is full. `x`, `y` receive its top-left corner.
    bool Insert(int width, int height, const std::uint8_t* coverage, int pitch, int& x, int& y);
    /// Forgets every glyph (the whole picture becomes transparent).
    void Clear();

    /// Rows changed since MarkUploaded, [dirtyBegin, dirtyEnd); empty when none.
    int dirtyBegin() const { return dirtyFrom; }
    int dirtyEnd() const { return dirtyTo; }
    void MarkUploaded() { dirtyFrom = dirtyTo = 0; }

    static constexpr int kPadding = 1;  ///< Transparent pixels kept around each glyph.

private:
    void MarkDirty(int fromRow, int toRow);
    int w, h;
    std::vector<std::uint8_t> rgba;
    int shelfY = 0;       ///< Top of the current shelf.
    int shelfHeight = 0;  ///< Tallest glyph on it.
    int penX = 0;         ///< Next free column on it.
    int dirtyFrom = 0, dirtyTo = 0;
};

}  // namespace Engine::UI
