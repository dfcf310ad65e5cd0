// Navigation mesh files and bake input checks.
#include "engine/nav/nav_mesh_data.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/navbake/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/reflect/content_error.h"
#include "tests/engine/nav/field_scene.h"

using namespace Engine;

namespace {

TEST(NavMeshFile, BrokenFilesAreRefusedNamingTheFile) {
    NavTest::FieldContent content;
    const auto good = content.root() / "scenes/Field.navmesh";
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    const NavMeshData data = NavMeshData::Read(good);
    EXPECT_EQ(data.areas, (std::vector<std::string>{"Walkable", "Not Walkable", "Terrain", "Road"}));

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string corruptTile = bytes;
    corruptTile[bytes.size() - data.tile.size()] ^= 0x5A;  // Detour's own magic
    const Case cases[] = {
        {"empty", "", "not a navigation mesh file (bad magic)"},
        {"other file", "{\"objects\": []}", "not a navigation mesh file (bad magic)"},
        {"truncated", bytes.substr(0, bytes.size() - 10), "not a navigation mesh file (truncated tile)"},
        {"trailing bytes", bytes + "x", "not a navigation mesh file (trailing bytes)"},
        {"corrupt tile", corruptTile, "Detour refused the tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.Write("scenes/Bad.navmesh", c.bytes);
        NavMesh mesh;
        try {
            mesh.LoadFile(content.root() / "scenes/Bad.navmesh");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("scenes/Bad.navmesh: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(mesh.loaded());
    }
    EXPECT_THROW(NavMeshData::Read(content.root() / "scenes/Missing.navmesh"), ContentError);
}

TEST(NavBake, InconsistentInputIsRefusedWithItsReason) {
    NavBakeInput floor;
    floor.Area("Terrain");
    floor.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}};
    floor.indices = {0, 1, 2, 2, 1, 3};
    floor.triangleAreas = {2, 2};
    const Result<NavMeshData> baked = BakeNavMesh(floor, {});
    ASSERT_TRUE(baked) << baked.error();
    EXPECT_FALSE(baked->tile.empty());

    struct Case {
        const char* what;
        void (*spoil)(NavBakeInput&);
        const char* message;
    };
    const Case cases[] = {
        {"area per triangle missing", [](NavBakeInput& in) { in.triangleAreas.pop_back(); },
         "triangleAreas has 1 entries for 2 triangles"},
        {"index past the vertices", [](NavBakeInput& in) { in.indices[4] = 9; }, "indices[4] is not a vertex"},
        {"unknown area", [](NavBakeInput& in) { in.triangleAreas[1] = 7; }, "triangleAreas[1] = 7 is not an area"},
        {"half a triangle", [](NavBakeInput& in) { in.indices.push_back(0); }, "indices is not a multiple of 3"},
        {"nothing", [](NavBakeInput& in) { in.indices.clear(), in.triangleAreas.clear(); }, "no walkable geometry"},
        {"all carved", [](NavBakeInput& in) { in.triangleAreas = {1, 1}; }, "nothing is walkable"},
        {"too steep", [](NavBakeInput& in) { in.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}}; },
         "nothing is walkable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavBakeInput in = floor;
        c.spoil(in);
        const Result<NavMeshData> refused = BakeNavMesh(in, {});
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.error(), c.message);
    }

    NavBakeInput table;
    for (int i = 2; i < kMaxNavAreas; ++i) EXPECT_EQ(table.Area("Area" + std::to_string(i)), i);
    EXPECT_EQ(table.Area("Area5"), 5);
    EXPECT_EQ(table.Area("One too many"), -1);
}

}  // namespace
