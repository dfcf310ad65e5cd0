/*
 * Loads a scalable font, shapes text with HarfBuzz and rasterises glyphs with FreeType into one
 * atlas. Metrics, Shape and Glyph share a single face, so each sets its pixel size before using
 * it. Glyph fills the atlas in memory and caches the placement; gpu() later uploads the changed
 * rows, so it has to be called after the glyphs to be drawn were requested.
 */
#include "engine/ui/font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/gpu.h"

namespace Engine::UI {

struct Font::Impl {
    std::vector<std::uint8_t> file;  ///< FreeType reads the face from this memory.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int size = 0;  ///< Pixel size the face is set to.
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;  ///< By size << 32 | glyph index.
    GlyphAtlas atlas{kAtlasSize, kAtlasSize};
    std::unique_ptr<Gpu::Texture> texture;
    std::vector<std::uint8_t> bitmapCopy;  ///< Scratch: a rendered glyph with a positive pitch.

    // Releases in reverse order of creation: the shaper refers to the face, and the face belongs
    // to the library. The null tests cover a LoadFile that threw halfway. The file bytes are a
    // member, so they outlive this body and the face that reads them.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    void SetSize(int pixelSize) {
        if (pixelSize == size) return;
        size = pixelSize;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        // HarfBuzz keeps its own scale taken from the face and must be told of the change, or
        // advances would stay at the old size.
        hb_ft_font_changed(shaper);
    }
};

Font::Font() : impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

void Font::Describe(TypeBuilder<Font>& t) { t.Base<Asset>(); }

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": font file cannot be read");
    auto font = std::make_shared<Font>();
    Impl& f = *font->impl;
    f.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (FT_Init_FreeType(&f.library) != 0) throw ContentError(path.string() + ": FreeType cannot start");
    // Index 0 picks the first face when the file holds several.
    if (FT_New_Memory_Face(f.library, f.file.data(), static_cast<FT_Long>(f.file.size()), 0, &f.face) != 0)
        throw ContentError(path.string() + ": not a font file FreeType can read");
    if (!FT_IS_SCALABLE(f.face)) throw ContentError(path.string() + ": font has no outlines (bitmap fonts are not supported)");
    // The shaper takes its own reference to the face, released again by hb_font_destroy.
    f.shaper = hb_ft_font_create_referenced(f.face);
    f.buffer = hb_buffer_create();
    f.SetSize(16);
    return font;
}

FontMetrics Font::Metrics(int pixelSize) {
    impl->SetSize(pixelSize);
    // FreeType gives these in 1/64 pixel: 1184 becomes 18.5.
    const FT_Size_Metrics& m = impl->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

void Font::Shape(std::string_view text, std::uint32_t begin, std::uint32_t length, int pixelSize,
                 std::vector<ShapedGlyph>& out) {
    out.clear();
    if (length == 0) return;
    impl->SetSize(pixelSize);
    hb_buffer_t* buffer = impl->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text is passed so that letters at the edges of the range take the right joining
    // form, and so that clusters count from the start of the text.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), begin, static_cast<int>(length));
    // Script and direction are guessed once for the range, so it is shaped as a single run in one
    // direction.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) / 64.0f,
                       {static_cast<float>(pos[i].x_offset) / 64.0f, static_cast<float>(pos[i].y_offset) / 64.0f}});
}

// The returned reference survives the addition of further glyphs, but a rebuild of the atlas
// clears the map and ends it.
const AtlasGlyph& Font::Glyph(std::uint32_t glyph, int pixelSize) {
    // Size 16 and glyph 5 give (16 << 32) | 5 = 68719476741, so the same glyph at two sizes has
    // two entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
    if (auto found = impl->glyphs.find(key); found != impl->glyphs.end()) return found->second;
    impl->SetSize(pixelSize);
    // Stays zero-sized for a blank, a glyph that fails to load or one that does not fit; that
    // result is cached too, so it is not tried again at each use.
    AtlasGlyph made;
    FT_Face face = impl->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w > 0 && h > 0) {
            const std::uint8_t* rows = bitmap.buffer;
            int pitch = bitmap.pitch;
            if (pitch < 0) {  // bottom row first: copy into top-first order
                impl->bitmapCopy.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
                // With 3 rows and a pitch of -8, output row 0 is read from byte 16 and row 2 from
                // byte 0.
                for (int r = 0; r < h; ++r)
                    std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(h - 1 - r) * -pitch, w,
                                impl->bitmapCopy.data() + static_cast<std::ptrdiff_t>(r) * w);
                rows = impl->bitmapCopy.data();
                pitch = w;
            }
            int x = 0, y = 0;
            bool placed = impl->atlas.Insert(w, h, rows, pitch, x, y);
            if (!placed) {
                // Full: start over; text laid out with the old glyphs is laid out again.
                Log::Warning("glyph atlas of font '" + Name() + "' is full; it is rebuilt", this);
                // Pixels and cache must be emptied together, since cached entries would otherwise
                // point at places given to new glyphs. The generation tells holders of old
                // coordinates to lay out again.
                impl->atlas.Clear();
                impl->glyphs.clear();
                ++atlasGeneration;
                // Can still fail when the glyph is too large even for an empty atlas.
                placed = impl->atlas.Insert(w, h, rows, pitch, x, y);
            }
            if (placed) {
                const float size = static_cast<float>(kAtlasSize);
                // bitmap_top is the height of the top edge above the baseline, so subtracting the
                // rows gives the bottom edge: 12 - 15 = -3, three pixels below the baseline.
                made.origin = {static_cast<float>(face->glyph->bitmap_left),
                               static_cast<float>(face->glyph->bitmap_top - h)};
                made.size = {static_cast<float>(w), static_cast<float>(h)};
                made.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
                made.uvMax = {static_cast<float>(x + w) / size, static_cast<float>(y + h) / size};
            }
        }
    }
    // Stored after a possible rebuild, so the new glyph belongs to the fresh cache.
    return impl->glyphs.emplace(key, made).first->second;
}

const Gpu::Texture& Font::gpu() {
    GlyphAtlas& atlas = impl->atlas;
    // The first call uploads the whole atlas, later ones only the band of changed rows.
    if (!impl->texture) {
        impl->texture = std::make_unique<Gpu::Texture>(atlas.width(), atlas.height(), atlas.pixels().data());
        atlas.MarkUploaded();
    } else if (atlas.dirtyBegin() != atlas.dirtyEnd()) {
        const int from = atlas.dirtyBegin();
        // Rows are sent at full width with 4 bytes per pixel: for changed rows 100 up to 120, 20
        // rows are read from byte 100 * 1024 * 4 = 409600.
        impl->texture->Update(0, from, atlas.width(), atlas.dirtyEnd() - from,
                              atlas.pixels().data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(atlas.width()) * 4);
        atlas.MarkUploaded();
    }
    return *impl->texture;
}

}  // namespace Engine::UI
