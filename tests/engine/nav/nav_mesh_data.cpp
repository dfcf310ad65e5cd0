// Navigation mesh files: what a broken one reports.
#include "engine/nav/nav_mesh_data.h"

#include <DetourNavMesh.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/field_scene.h"

using namespace Engine;

namespace {

// Builds broken variants of a good baked file and checks that each one yields BadContent, a
// message naming the file, and an unloaded mesh. A file that does not exist is checked apart at
// the end, because it carries a different code, NotFound.
TEST(NavMeshFile, BrokenFilesAreRefusedNamingTheFile) {
    NavTest::FieldContent content;
    const auto good = content.root() / "scenes/Field.navmesh";
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    const NavMeshData data = NavMeshData::Read(good).value();
    EXPECT_EQ(data.areas, (std::vector<std::string>{"Walkable", "Not Walkable", "Terrain", "Road"}));

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string corruptTile = bytes;
    // The tile is the last thing in the file, so file size minus tile size is the offset of its
    // first byte: in a file of 1000 bytes with a tile of 900, byte 100. XOR with a nonzero value
    // is sure to change that byte, while the container around the tile stays intact, so the
    // refusal has to come from Detour.
    corruptTile[bytes.size() - data.tile.size()] ^= 0x5A;  // Detour's own magic
    const Case cases[] = {
        {"empty", "", "not a navigation mesh file (bad magic)"},
        {"other file", "{\"objects\": []}", "not a navigation mesh file (bad magic)"},
        {"truncated", bytes.substr(0, bytes.size() - 10), "not a navigation mesh file (truncated tile)"},
        {"trailing bytes", bytes + "x", "not a navigation mesh file (trailing bytes)"},
        {"corrupt tile", corruptTile, "Detour refused the tile (wrong magic or version)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.Write("scenes/Bad.navmesh", c.bytes);
        NavMesh mesh;
        // Loading the good mesh first gives the failing load something to drop. Without it, the
        // last check in this loop would pass on a mesh that had never been loaded.
        ASSERT_TRUE(mesh.LoadFile(content.root() / "scenes/Field.navmesh"));
        const Status loaded = mesh.LoadFile(content.root() / "scenes/Bad.navmesh");
        EXPECT_EQ(loaded.code(), ErrorCode::BadContent) << loaded.error();
        EXPECT_NE(loaded.error().find("scenes/Bad.navmesh: "), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
        EXPECT_FALSE(mesh.loaded()) << "a refused file leaves no mesh, not the one before";
    }
    const Result<NavMeshData> missing = NavMeshData::Read(content.root() / "scenes/Missing.navmesh");
    EXPECT_EQ(missing.code(), ErrorCode::NotFound);
    EXPECT_NE(missing.error().find("scenes/Missing.navmesh"), std::string::npos) << missing.error();
}

/// The tile's header and its polygon and detail sections, for changing a baked tile in place.
struct TileView {
    // A reference, so a change or a resize through the view lands in the caller's tile. The vector
    // must outlive the view.
    std::vector<std::uint8_t>& bytes;
    dtMeshHeader header() const {
        // Copied out with memcpy because the tile is a plain byte buffer. The result is a copy:
        // editing it leaves the tile as it was, and Change is the way to write back.
        dtMeshHeader h;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h;
    }
    template <class T>
    void Change(std::size_t offset, std::function<void(T&)> change) {
        // Copies a T out, lets the callback edit it and copies it back over the same bytes. T must
        // be trivially copyable, and offset plus sizeof(T) must lie inside the tile, since nothing
        // here checks it.
        T value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        change(value);
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    // Rounds up to a multiple of four, as Detour pads its sections: 13 gives 16, and 16 stays 16.
    static std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }
    // Vertices follow the header at 12 bytes each, three floats. Offsets are worked out from the
    // header's counts at each call, so damaging a count first would move every section behind it.
    std::size_t Polys() const { return Align4(sizeof(dtMeshHeader)) + Align4(12 * header().vertCount); }
    // Detail meshes come after the polygons and the links. The link section is sized by
    // maxLinkCount, the capacity, not by the links in use.
    std::size_t DetailMeshes() const {
        const dtMeshHeader h = header();
        return Polys() + Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount);
    }
    std::size_t DetailTris() const {
        const dtMeshHeader h = header();
        return DetailMeshes() + Align4(sizeof(dtPolyDetail) * h.detailMeshCount) + Align4(12 * h.detailVertCount);
    }
    // A detail triangle takes four bytes, three vertex indices and a flags byte, so 10 triangles
    // put the tree 40 bytes after DetailTris().
    std::size_t BvTree() const { return DetailTris() + Align4(4 * header().detailTriCount); }
};

// Each case damages a fresh copy of the good tile in one way and expects Load to refuse it with a
// message about that very damage. The undamaged tile is loaded last, to show that the checks do
// not refuse everything.
TEST(NavMeshFile, DamagedTilesAreRefusedBeforeDetourSeesThem) {
    NavTest::FieldContent content;
    const NavMeshData good = NavMeshData::Read(content.root() / "scenes/Field.navmesh").value();
    struct Case {
        const char* what;
        std::function<void(TileView&)> damage;
        const char* message;
    };
    // Values are picked to reach one check each. Losing 64 bytes keeps the header readable, while
    // 20 bytes cuts into it. Seven vertices is one more than Detour's limit of six. Neighbours are
    // stored plus one, with 0 for none, so 30000 is reported as 29999. Area 40 still fits the six
    // bits dtPoly has for it, so it is stored uncut. 3e38 is a finite float, so the vertex fails
    // on distance and not on being NaN.
    const Case cases[] = {
        {"short tile", [](TileView& t) { t.bytes.resize(t.bytes.size() - 64); }, "its sections need"},
        {"shorter than a header", [](TileView& t) { t.bytes.resize(20); }, "the tile is shorter than its header"},
        {"negative polygon count", [](TileView& t) { t.Change<dtMeshHeader>(0, [](dtMeshHeader& h) { h.polyCount = -1; }); },
         "polygon count -1 is outside"},
        {"no links", [](TileView& t) { t.Change<dtMeshHeader>(0, [](dtMeshHeader& h) { h.maxLinkCount = 0; }); },
         "link count 0 is outside 1.."},
        {"huge vertex count", [](TileView& t) { t.Change<dtMeshHeader>(0, [](dtMeshHeader& h) { h.vertCount = 2000000000; }); },
         "vertex count 2000000000 is outside"},
        {"polygon without vertices", [](TileView& t) { t.Change<dtPoly>(t.Polys(), [](dtPoly& p) { p.vertCount = 0; }); },
         "polygon 0 has 0 vertices"},
        {"polygon with too many vertices", [](TileView& t) { t.Change<dtPoly>(t.Polys(), [](dtPoly& p) { p.vertCount = 7; }); },
         "polygon 0 has 7 vertices"},
        {"vertex index outside", [](TileView& t) { t.Change<dtPoly>(t.Polys(), [](dtPoly& p) { p.verts[1] = 60000; }); },
         "polygon 0 names vertex 60000"},
        {"neighbour outside", [](TileView& t) { t.Change<dtPoly>(t.Polys(), [](dtPoly& p) { p.neis[0] = 30000; }); },
         "polygon 0 names neighbour 29999"},
        {"area past the mask", [](TileView& t) { t.Change<dtPoly>(t.Polys(), [](dtPoly& p) { p.setArea(40); }); },
         "polygon 0 is of area 40"},
        {"detail mesh outside", [](TileView& t) { t.Change<dtPolyDetail>(t.DetailMeshes(), [](dtPolyDetail& d) { d.triBase = 1u << 30; }); },
         "polygon 0's detail mesh lies outside"},
        {"detail triangle index outside",
         [](TileView& t) { t.Change<std::uint8_t>(t.DetailTris(), [](std::uint8_t& v) { v = 250; }); },
         "detail triangle 0 names vertex 250"},
        {"bounding volume outside", [](TileView& t) { t.Change<dtBVNode>(t.BvTree(), [](dtBVNode& n) { n.i = 1 << 20; }); },
         "bounding volume 0 names polygon or subtree"},
        {"bounding volume escaping", [](TileView& t) { t.Change<dtBVNode>(t.BvTree(), [](dtBVNode& n) { n.i = -(1 << 30); }); },
         "bounding volume 0 names polygon or subtree"},
        {"bounds not finite", [](TileView& t) { t.Change<dtMeshHeader>(0, [](dtMeshHeader& h) { h.bmax[1] = NAN; }); },
         "not finite numbers within 1e6"},
        {"vertex far out", [](TileView& t) { t.Change<float>(sizeof(dtMeshHeader) + 4, [](float& y) { y = 3e38f; }); },
         "vertex 0 is not within 1e6"},
        {"detail mesh without triangles",
         [](TileView& t) { t.Change<dtPolyDetail>(t.DetailMeshes(), [](dtPolyDetail& d) { d.triCount = 0; }); },
         "polygon 0's detail mesh has no boundary edge"},
        {"detail triangles without boundary edges",
         [](TileView& t) {
             // Clears the flags byte, the fourth, of every detail triangle: for triangle 2 that is
             // byte 4 * 2 + 3 = 11 of the section. Clearing only some could leave a polygon's
             // boundary edges in place.
             const dtMeshHeader h = t.header();
             for (int i = 0; i < h.detailTriCount; ++i)
                 t.Change<std::uint8_t>(t.DetailTris() + 4 * i + 3, [](std::uint8_t& flags) { flags = 0; });
         },
         "detail mesh has no boundary edge"},
    };
    ASSERT_GT(good.tile.size(), 0u);
    // The bounding volume cases write a node at BvTree(), which needs a tile that has at least
    // one. The const_cast only satisfies TileView's reference; header() does not write.
    ASSERT_GT(TileView{const_cast<std::vector<std::uint8_t>&>(good.tile)}.header().bvNodeCount, 0);
    for (const Case& c : cases) {
        // A new copy for each case keeps damage from adding up and leaves `good` fit for the final
        // load.
        NavMeshData damaged = good;
        TileView view{damaged.tile};
        c.damage(view);
        NavMesh mesh;
        const Status loaded = mesh.Load(damaged);
        ASSERT_FALSE(loaded) << c.what;
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << c.what << ": " << loaded.error();
        EXPECT_FALSE(mesh.loaded()) << c.what;
    }
    NavMesh mesh;
    EXPECT_TRUE(mesh.Load(good)) << "the baked tile itself passes";
}

}  // namespace
