// Path and nearest-point queries on the baked "Field" scene.
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "tests/engine/nav/field_scene.h"

using namespace Engine;

namespace {

// The scene is written, baked and loaded once for the whole suite, and the tests share the result
// through static pointers. Tests should therefore only query the mesh, or they would affect one
// another.
class FieldNavMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new NavTest::FieldContent();
        world = new World(content->types(), content->root());
        world->LoadScene("Field");
        navMesh = new NavMesh();
        navMesh->Follow(*world);
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the mesh follows the world, and the world was built on the
        // content's registry.
        delete navMesh;
        delete world;
        delete content;
    }
    // Turns an area's index into its bit, e.g. "Terrain" is 2 and gives 4. The name must exist: an
    // unknown one yields -1, which is not a valid shift.
    int Mask(const char* area) const { return 1 << navMesh->GetAreaFromName(area); }
    static float Length(const NavMeshPath& p) {
        float l = 0;
        // Starting at 1 makes a path with no corners or a single one come out as 0, with no
        // unsigned wrap-around.
        for (std::size_t i = 1; i < p.corners().size(); ++i) l += glm::length(p.corners()[i] - p.corners()[i - 1]);
        return l;
    }

    static NavTest::FieldContent* content;
    static World* world;
    static NavMesh* navMesh;
};
NavTest::FieldContent* FieldNavMesh::content = nullptr;
World* FieldNavMesh::world = nullptr;
NavMesh* FieldNavMesh::navMesh = nullptr;

TEST_F(FieldNavMesh, TheSceneBringsItsAreaTable) {
    ASSERT_TRUE(navMesh->loaded());
    EXPECT_EQ(navMesh->GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(navMesh->GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(navMesh->GetAreaFromName("Terrain"), 2);
    EXPECT_EQ(navMesh->GetAreaFromName("Road"), 3);
    EXPECT_EQ(navMesh->GetAreaFromName("Lava"), -1);
}

TEST_F(FieldNavMesh, TerrainOnlyPathGoesAroundTheRoad) {
    // The points lie on either side of the road, which covers z -1 to 1, so the direct way is 10
    // long and has to cross it.
    const Vector3 start{0, 0, -5}, end{0, 0, 5};
    NavMeshPath all, terrain;
    ASSERT_TRUE(navMesh->CalculatePath(start, end, kAllNavAreas, all));
    EXPECT_EQ(all.status, NavMeshPathStatus::Complete);
    ASSERT_EQ(all.corners().size(), 2u) << "straight across the road";

    ASSERT_TRUE(navMesh->CalculatePath(start, end, Mask("Terrain"), terrain));
    EXPECT_EQ(terrain.status, NavMeshPathStatus::Complete);
    ASSERT_GE(terrain.corners().size(), 3u);
    // Starts below any x on the ground, so the first corner replaces it.
    float east = -100;
    for (const Vector3& c : terrain.corners()) east = std::max(east, c.x);
    // The road begins at the ground's western edge, x -10, which leaves its eastern end as the
    // only way round.
    EXPECT_GT(east, 5.9f) << "around the road's end at x 6";
    // Through (6, -1) and (6, 1) the detour is about 7.2 + 2 + 7.2 = 16.4, against 10 straight
    // across.
    EXPECT_GT(Length(terrain), Length(all) + 5);

    for (const NavMeshPath* p : {&all, &terrain}) {
        EXPECT_NEAR(p->corners().front().x, start.x, 0.01f);
        EXPECT_NEAR(p->corners().front().z, start.z, 0.01f);
        EXPECT_NEAR(p->corners().back().x, end.x, 0.01f);
        EXPECT_NEAR(p->corners().back().z, end.z, 0.01f);
    }
}

TEST_F(FieldNavMesh, CornersCanBeWalkedStraightBetween) {
    struct Case {
        const char* what;
        Vector3 start, end;
        const char* area;  // null: every area
    };
    const Case cases[] = {
        {"around the rock", {-8, 0, 5}, {-2, 0, 5}, nullptr},
        {"around the road", {0, 0, -5}, {0, 0, 5}, "Terrain"},
        {"along the road", {-8, 0.2f, 0}, {4, 0.2f, 0}, "Road"},
        {"corner to corner", {-9, 0, -9}, {9, 0, 9}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int mask = c.area ? Mask(c.area) : kAllNavAreas;
        NavMeshPath path;
        ASSERT_TRUE(navMesh->CalculatePath(c.start, c.end, mask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
        // Legs hug the mesh's border, so walk them in small steps: every point on the mesh.
        const auto& k = path.corners();
        for (std::size_t i = 1; i < k.size(); ++i) {
            // Steps are at most about 0.1 long: a leg of 2.55 gets 25 + 1 = 26. The added one also
            // keeps the division below from being by zero on a very short leg.
            const int steps = static_cast<int>(glm::length(k[i] - k[i - 1]) / 0.1f) + 1;
            int off = 0;
            for (int s = 0; s <= steps; ++s) {
                const Vector3 p = glm::mix(k[i - 1], k[i], static_cast<float>(s) / static_cast<float>(steps));
                NavPoint hit;
                // Snapping may move the point up to 0.5, which allows for height, but a sideways
                // shift over 0.02 counts as off the mesh. The hit is read only if the snap
                // succeeded.
                if (!navMesh->SnapToMesh(p, 0.5f, mask, hit) || glm::length(Vector2(hit.position.x - p.x, hit.position.z - p.z)) > 0.02f) ++off;
                // Checks against the rock's known extent, x -6 to -4 and z 4 to 6, without relying
                // on the mesh. A point may be counted twice, which doesn't matter as the total
                // must be 0.
                if (std::abs(p.x + 5) < 1 && std::abs(p.z - 5) < 1) ++off;  // inside the rock
            }
            EXPECT_EQ(off, 0) << "leg " << i;
        }
    }
    EXPECT_FALSE(navMesh->IsStraightWalkable({-8, 0, 5}, {-2, 0, 5}, kAllNavAreas)) << "the rock is in the way";
    // The crate reaches from z -7.5 to -4.5, so a line at z -3 passes it with 1.5 to spare.
    EXPECT_TRUE(navMesh->IsStraightWalkable({-8, 0, -3}, {8, 0, -3}, kAllNavAreas));
    EXPECT_FALSE(navMesh->IsStraightWalkable({0, 0, -5}, {0, 0, 5}, Mask("Terrain"))) << "the road is not allowed";
}

TEST_F(FieldNavMesh, UnreachableDestinationGivesAPartialPath) {
    NavMeshPath path;
    // The crate's top is at y 1 and cut off from the ground. The call still returns true, so a
    // caller has to look at the status to learn whether the destination is reached.
    ASSERT_TRUE(navMesh->CalculatePath({0, 0, -5}, {5, 1, -6}, kAllNavAreas, path)) << "the crate's top";
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_GE(path.corners().size(), 2u);
    EXPECT_LT(path.corners().back().y, 0.3f) << "ends on the ground beside the crate";
}

TEST_F(FieldNavMesh, NearestPointWithinARadiusAndNotBeyond) {
    NavPoint hit;
    // The ground ends at z 10, so from z 13 the nearest point is a little over 3 away: found with
    // radius 4, missed with radius 3 below.
    ASSERT_TRUE(navMesh->SnapToMesh({0, 0, 13}, 4, kAllNavAreas, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_GT(hit.distance, 3);
    EXPECT_LT(hit.distance, 4);
    EXPECT_NEAR(glm::length(hit.position - Vector3(0, 0, 13)), hit.distance, 1e-4);
    EXPECT_GT(hit.position.z, 9);
    // The mask holds the bit of the area that was hit, not its index, so it compares directly with
    // Mask().
    EXPECT_EQ(hit.mask, Mask("Terrain"));

    const NavPoint before = hit;
    EXPECT_FALSE(navMesh->SnapToMesh({0, 0, 13}, 3, kAllNavAreas, hit));
    EXPECT_EQ(hit.position, before.position) << "a failed query changes nothing";
    EXPECT_EQ(hit.distance, before.distance);

    // On the road, by area.
    ASSERT_TRUE(navMesh->SnapToMesh({0, 0.2f, 0}, 2, Mask("Road"), hit));
    EXPECT_EQ(hit.mask, Mask("Road"));
    EXPECT_LT(hit.distance, 0.2f);
    // The same point lies on the road, but with only terrain allowed the search must pass over the
    // road to its edge, about 1 away. The tolerance leaves room for where the baked border falls.
    ASSERT_TRUE(navMesh->SnapToMesh({0, 0.2f, 0}, 2, Mask("Terrain"), hit));
    EXPECT_EQ(hit.mask, Mask("Terrain"));
    EXPECT_NEAR(std::abs(hit.position.z), 1, 0.35f) << "the terrain beside the road";
}

TEST_F(FieldNavMesh, FailedPathQueriesChangeNothing) {
    NavMeshPath path;
    // Fills the path with a real answer first, so that a failed query clearing or half writing it
    // would be noticed.
    ASSERT_TRUE(navMesh->CalculatePath({-8, 0, 5}, {-2, 0, 5}, kAllNavAreas, path));
    // A copy, since auto drops the reference; the comparison below would otherwise be of the path
    // with itself.
    const auto corners = path.corners();
    const auto status = path.status;
    struct Case {
        const char* what;
        Vector3 start, end;
        int mask;
    };
    // The last row starts on the road while only bit 0, "Walkable", is allowed; the two points are
    // just 0.2 apart, so distance isn't what fails it.
    const Case cases[] = {
        {"destination far off the mesh", {0, 0, -5}, {0, 0, 50}, kAllNavAreas},
        {"start far off the mesh", {0, 30, -5}, {0, 0, 5}, kAllNavAreas},
        {"no area allowed", {0, 0, -5}, {0, 0, 5}, 0},
        {"start on an area not allowed", {-8, 0.2f, 0}, {-8, 0.2f, 0.2f}, 1 << 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(navMesh->CalculatePath(c.start, c.end, c.mask, path));
        EXPECT_EQ(path.corners(), corners);
        EXPECT_EQ(path.status, status);
    }
    // This mesh never followed a world, so it has nothing to search; the query must fail and leave
    // the earlier path alone as well.
    NavMesh empty;
    EXPECT_FALSE(empty.CalculatePath({0, 0, -5}, {0, 0, 5}, kAllNavAreas, path));
    EXPECT_EQ(path.corners(), corners);
}

TEST_F(FieldNavMesh, PathQueriesAllocateNothing) {
    NavMeshPath path;
    NavPoint hit;
    // Run before the counter exists, so that storage set up by a first query isn't counted. The
    // same path object is then reused, keeping what it has grown to.
    ASSERT_TRUE(navMesh->CalculatePath({0, 0, -5}, {0, 0, 5}, Mask("Terrain"), path));
    bool found = true;
    AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        // The &= does not short-circuit, so every query runs each time round even after one has
        // failed.
        found &= navMesh->CalculatePath({0, 0, -5}, {0, 0, 5}, Mask("Terrain"), path);
        found &= navMesh->CalculatePath({-9, 0, -9}, {9, 0, 9}, kAllNavAreas, path);
        found &= navMesh->SnapToMesh({0, 0, 13}, 4, kAllNavAreas, hit);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(found) << "the queries answered (an early failure would allocate nothing either)";
}

}  // namespace
