/*
 * Packs glyph coverage bitmaps left to right on shelves of one RGBA image and tracks a single span
 * of changed rows. Clear lays down the white, transparent background that Insert relies on, since
 * Insert writes alpha bytes alone. Both widen the span through MarkDirty until MarkUploaded
 * empties it.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

namespace Engine::UI {

GlyphAtlas::GlyphAtlas(int width, int height) : w(std::max(1, width)), h(std::max(1, height)) {
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    Clear();
}

void GlyphAtlas::Clear() {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        rgba[i + 3] = 0;
    }
    shelfY = shelfHeight = penX = 0;
    MarkDirty(0, h);
}

void GlyphAtlas::MarkDirty(int fromRow, int toRow) {
    // Equal ends mean an empty span, which is replaced; merging with 0..0 would stretch the new
    // span up to row 0.
    if (dirtyFrom == dirtyTo) {
        dirtyFrom = fromRow;
        dirtyTo = toRow;
    } else {
        dirtyFrom = std::min(dirtyFrom, fromRow);
        dirtyTo = std::max(dirtyTo, toRow);
    }
}

bool GlyphAtlas::Insert(int width, int height, const std::uint8_t* coverage, int pitch, int& x, int& y) {
    const int cellW = width + 2 * kPadding, cellH = height + 2 * kPadding;
    if (cellW > w || cellH > h) return false;
    // With w 64 and penX 60, a glyph 8 wide needs a cell of 10, and 70 > 64 opens a new shelf.
    if (penX + cellW > w) {  // next shelf
        shelfY += shelfHeight;
        shelfHeight = 0;
        penX = 0;
    }
    if (shelfY + cellH > h) return false;
    x = penX + kPadding;
    y = shelfY + kPadding;
    for (int row = 0; row < height; ++row) {
        std::uint8_t* dst = &rgba[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int col = 0; col < width; ++col) dst[col * 4 + 3] = src[col];
    }
    penX += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
    MarkDirty(y, y + height);
    return true;
}

}  // namespace Engine::UI
