/*
 * Checks the generated shapes by their geometry alone, with no window or GL context. The closed
 * solids are tested for bounds, outward faces, unit normals and, where the figure is well known,
 * surface area. The plane and height field must face up, and the bone template must split evenly
 * between its two ends.
 */
#include "engine/render/primitives.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

struct Case {
    const char* name;
    MeshData mesh;
    Vector3 min, max;  ///< Expected bounds.
};

// Front faces are clockwise seen from outside: (b - a) x (c - a) points the
// way the vertex normals do, and away from the centre for convex shapes.
TEST(Primitives, AreClosedToTheOutsideWithTheirUsualSizes) {
    const Case cases[] = {
        {"box", Primitives::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", Primitives::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", Primitives::Capsule(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", Primitives::Cylinder(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", Primitives::Cone(), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 min, max;
        c.mesh.Bounds(min, max);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(min[i], c.min[i], 1e-3);
            EXPECT_NEAR(max[i], c.max[i], 1e-3);
        }
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        Vector3 centre = (c.min + c.max) * 0.5f;
        float area = 0;
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const Vertex& a = c.mesh.vertices[c.mesh.indices[t]];
            const Vertex& b = c.mesh.vertices[c.mesh.indices[t + 1]];
            const Vertex& d = c.mesh.vertices[c.mesh.indices[t + 2]];
            Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The cross product of two edges is as long as twice the triangle's area, hence the
            // half.
            area += glm::length(face) / 2;
            Vector3 mid = (a.position + b.position + d.position) / 3.0f;
            // This works because the solids are convex: from a point inside, the way to a face's
            // middle always agrees with its outward direction. A triangle without area gives 0 and
            // fails too, so the shapes may not contain collapsed ones, such as at a sphere's
            // poles.
            EXPECT_GT(glm::dot(face, mid - centre), 0) << "triangle " << t / 3 << " faces inwards";
        }
        for (const Vertex& v : c.mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        // A box's surface is 6; a sphere's of radius 0.5 is pi (faceted a little less).
        if (std::string(c.name) == "box") {
            EXPECT_NEAR(area, 6, 1e-4);
        }
        if (std::string(c.name) == "sphere") {
            EXPECT_NEAR(area, 3.14159f, 0.05f);
        }
    }
}

TEST(Primitives, PlaneAndHeightFieldFaceUp) {
    MeshData plane = Primitives::Plane(4);
    // Four cells a side need five samples a side, so 25 heights. Index 12 is row 2, column 2: 2 *
    // 5 + 2.
    std::vector<float> heights(5 * 5, 0.5f);
    heights[12] = 1;  // a bump in the middle
    MeshData field = Primitives::HeightField(heights, 4, {8, 2, 8});
    for (const MeshData* m : {&plane, &field})
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            const Vector3& a = m->vertices[m->indices[t]].position;
            const Vector3& b = m->vertices[m->indices[t + 1]].position;
            const Vector3& c = m->vertices[m->indices[t + 2]].position;
            EXPECT_GT(glm::cross(b - a, c - a).y, 0);
        }
    // Heights are fractions of the size's y: 1 * 2 = 2 at the bump and 0.5 * 2 = 1 elsewhere. The
    // last sample lies at the full 8 in x and z, so the field starts at its own corner and is not
    // centred.
    EXPECT_FLOAT_EQ(field.vertices[12].position.y, 2);
    EXPECT_FLOAT_EQ(field.vertices[0].position.y, 1);
    EXPECT_FLOAT_EQ(field.vertices[24].position.x, 8);
    EXPECT_FLOAT_EQ(field.vertices[24].position.z, 8);
    // The bump's sides lean away from it.
    EXPECT_LT(field.vertices[11].normal.x, 0);
    EXPECT_GT(field.vertices[13].normal.x, 0);
}

TEST(Primitives, BoneTemplateMarksItsTwoEndsWithUnitDirections) {
    MeshData bone = Primitives::BoneTemplate(12);
    int first = 0, second = 0;
    for (const Vertex& v : bone.vertices) {
        EXPECT_NEAR(glm::length(v.position), 1, 1e-4);
        // The fourth colour component carries no colour here: it tells which end of the bone a
        // vertex belongs to, above 0.5 for the far one. Positions are directions of length 1, and
        // the small tolerance lets those at y 0 be off by rounding.
        if (v.color.w > 0.5f) {
            ++second;
            EXPECT_GE(v.position.y, -1e-4);  // the far end's half-sphere points onwards
        } else {
            ++first;
            EXPECT_LE(v.position.y, 1e-4);
        }
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace Engine
