/*
 * Generates one terrain and checks that the height lookup agrees with the vertices, that the flat
 * centre and the edges behave, and that a seed repeats its land.
 */
#include "engine/render/terrain_mesh.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(TerrainMesh, HeightsFollowTheVerticesAndTheFlatAreaIsFlat) {
    TerrainMesh t;
    t.Size = {64, 10, 32};
    t.Resolution = 32;
    t.FlatRadius = 0.2f;
    t.FlatHeight = 0.4f;
    t.Generate();
    const MeshData& m = t.data();
    ASSERT_EQ(m.vertices.size(), 33u * 33u);
    // A step of 37 is one row of 33 plus 4, so the samples drift across the columns instead of
    // staying in one.
    for (std::size_t i = 0; i < m.vertices.size(); i += 37) {
        const Vector3& p = m.vertices[i].position;
        EXPECT_NEAR(t.HeightAt(p.x, p.z), p.y, 1e-4);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 10);
    }
    // FlatHeight is a share of Size.y: 0.4 * 10 = 4 at the centre (32, 16).
    EXPECT_NEAR(t.HeightAt(32, 16), 4, 1e-3);
    EXPECT_NEAR(t.HeightAt(33, 17), 4, 1e-3);
    // Outside the grid the edge height holds.
    EXPECT_FLOAT_EQ(t.HeightAt(-5, 0), t.HeightAt(0, 0));
    // The same seed gives the same land; another seed other land.
    TerrainMesh again = TerrainMesh();
    again.Size = t.Size;
    again.Resolution = t.Resolution;
    again.FlatRadius = t.FlatRadius;
    again.FlatHeight = t.FlatHeight;
    again.Generate();
    EXPECT_EQ(again.heights(), t.heights());
    again.Seed = 2;
    again.Generate();
    EXPECT_NE(again.heights(), t.heights());
}

}  // namespace
}  // namespace Engine
