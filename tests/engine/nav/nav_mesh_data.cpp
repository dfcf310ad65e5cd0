// Navigation mesh files: what a broken one reports.
#include "engine/nav/nav_mesh_data.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/nav/nav_mesh.h"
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

}  // namespace
