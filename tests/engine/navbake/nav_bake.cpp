// Bake input that does not hold together is refused with a reason naming the entry.
#include "engine/navbake/nav_bake.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

TEST(NavBake, InconsistentInputIsRefusedWithItsReason) {
    // A flat 10 by 10 floor at y = 0, made of two triangles that share the edge between vertices 1
    // and 2. It has to bake cleanly first, so that each refusal below can be put down to the one
    // thing its case spoils.
    NavBakeInput floor;
    floor.Area("Terrain");
    floor.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {10, 0, 10}};
    floor.indices = {0, 1, 2, 2, 1, 3};
    // 2 is the number Area("Terrain") takes in an empty table, as the numbering loop at the end of
    // this test shows.
    floor.triangleAreas = {2, 2};
    const Result<NavMeshData> baked = BakeNavMesh(floor, {});
    ASSERT_TRUE(baked) << baked.error();
    EXPECT_FALSE(baked->tile.empty());

    struct Case {
        const char* what;
        void (*spoil)(NavBakeInput&);
        const char* message;
    };
    // "index past the vertices" changes the second triangle's middle corner from 1 to 9, with only
    // four vertices present. "too steep" moves the floor into the plane z = 0, which makes it an
    // upright wall.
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
        // Each case spoils its own copy, so no damage carries over to the next.
        NavBakeInput in = floor;
        c.spoil(in);
        const Result<NavMeshData> refused = BakeNavMesh(in, {});
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.error(), c.message);
    }

    NavBakeInput table;
    for (int i = 2; i < kMaxNavAreas; ++i) EXPECT_EQ(table.Area("Area" + std::to_string(i)), i);
    // Asking for a known name returns its number again and takes no new entry, even though the
    // table is full by now.
    EXPECT_EQ(table.Area("Area5"), 5);
    EXPECT_EQ(table.Area("One too many"), -1);
}

}  // namespace
