// Large meshes are cut into clusters that together hold every triangle once,
// and a view that sees part of such a mesh draws only the clusters it sees.
#include "engine/render/gpu_mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

TEST(GpuMeshClusters, OnlyLargeStaticMeshesAreCutAndThePiecesHoldEveryTriangleOnce) {
    Testing::GlWindow();
    GpuMesh small, large, moving;
    small.Upload(Primitives::Box());
    large.Upload(Primitives::Plane(100));  // 20,000 triangles
    moving.Upload(Primitives::Plane(100), true);
    EXPECT_TRUE(small.clusters().empty());
    EXPECT_TRUE(moving.clusters().empty()) << "its vertices move away from any bounds found now";
    ASSERT_GT(large.clusters().size(), 1u);

    std::uint32_t next = 0;
    Vector3 min(1e9f), max(-1e9f);
    for (const MeshCluster& c : large.clusters()) {
        EXPECT_EQ(c.firstIndex, next) << "runs follow one another";
        EXPECT_EQ(c.indexCount % 3, 0u);
        EXPECT_LE(c.indexCount / 3, 2u * GpuMesh::kClusterTriangles);
        next += c.indexCount;
        min = glm::min(min, c.boundsMin);
        max = glm::max(max, c.boundsMax);
        // Side by side across the plane (x and z), each a part of it.
        EXPECT_LT(c.boundsMax.x - c.boundsMin.x, large.boundsMax.x - large.boundsMin.x);
        EXPECT_LT(c.boundsMax.z - c.boundsMin.z, large.boundsMax.z - large.boundsMin.z);
    }
    EXPECT_EQ(next, static_cast<std::uint32_t>(large.triangles() * 3));
    EXPECT_EQ(min, large.boundsMin);
    EXPECT_EQ(max, large.boundsMax);
}

TEST(GpuMeshClusters, AViewDrawsTheClustersItSees) {
    Testing::GlWindow();
    Renderer renderer;
    GpuMesh plane;
    plane.Upload(Primitives::Plane(100));
    struct Case {
        const char* what;
        Vector3 eye, target;
        bool whole;  ///< Every cluster is in view.
    };
    const Case cases[] = {
        {"from high above: all of it", {0, 8, -0.1f}, {0, 0, 0}, true},
        {"low, looking out over one edge: part of it", {0, 2, 0}, {0, 1.5f, -10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderList list;
        DrawItem item;
        item.mesh = &plane;
        item.color = {1, 0, 0, 1};
        item.lit = false;
        list.items = {item};
        ViewData view;
        view.position = c.eye;
        view.view = glm::lookAtLH(c.eye, c.target, Vector3(0, 1, 0));
        view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), view.aspect, 0.3f, 1000.0f);
        view.clearToSky = false;
        view.clearColor = {0, 0, 1};
        renderer.BeginFrame(320, 180);
        renderer.DrawView(view, list);
        renderer.Resolve({});
        const PassCounts& opaque = renderer.stats().of(RenderPass::Opaque);
        if (c.whole) EXPECT_EQ(opaque.triangles, plane.triangles());
        else EXPECT_LT(opaque.triangles, plane.triangles());
        // Nothing in view is left out: the middle of the screen's bottom row,
        // where the plane is in both views, is the plane's red.
        for (int x = 120; x < 200; x += 8) {
            const Testing::Rgba p = Testing::ScreenPixel(x, 2);
            EXPECT_GT(p.r, p.b) << "at x " << x;
        }
    }
}

}  // namespace
}  // namespace Engine
