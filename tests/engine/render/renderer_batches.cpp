// Batches: items sharing a mesh and surface state go out as one instanced
// draw, and the picture is the one the items drawn one by one give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen_capture.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

DrawItem At(const GpuMesh& mesh, Vector3 position, Vector4 color, float scale = 1) {
    DrawItem item;
    item.mesh = &mesh;
    item.model = glm::scale(glm::translate(Matrix4(1.0f), position), Vector3(scale));
    item.color = color;
    return item;
}

/// A sunlit, shadowed field of boxes and balls in three colours on a ground,
/// with a pane of glass, seen from above and behind.
struct Field {
    GpuMesh box, ball, ground;
    ViewData view;
    RenderList list;

    Field() {
        box.Upload(Primitives::Box());
        ball.Upload(Primitives::Sphere());
        ground.Upload(Primitives::Plane());
        view.position = {0, 6, -12};
        view.forward = glm::normalize(-view.position);
        view.view = glm::lookAtLH(view.position, Vector3(0), Vector3(0, 1, 0));
        view.projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), view.aspect, 0.3f, 1000.0f);
        view.shadowDistance = 30;
        const Vector4 colours[] = {{0.8f, 0.2f, 0.1f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.3f, 0.3f, 0.9f, 1}};
        list.items.push_back(At(ground, {0, 0, 0}, {0.6f, 0.6f, 0.5f, 1}));
        for (int x = -3; x <= 3; ++x)
            for (int z = -2; z <= 2; ++z)
                list.items.push_back(At((x + z) % 2 ? box : ball, {x * 1.4f, 0.5f, z * 1.4f},
                                        colours[static_cast<std::size_t>((x + 3 + z + 2) % 3)], 0.8f));
        DrawItem glass = At(box, {0, 1, -4}, {0.6f, 0.8f, 1.0f, 0.4f}, 1.5f);
        glass.transparent = true;
        list.items.push_back(glass);
        list.sun.present = true;
        list.sun.direction = glm::normalize(Vector3(0.4f, -1, 0.3f));
    }

    /// Draws the field with `options`; returns the screen's pixels.
    std::vector<std::uint8_t> Draw(Renderer& renderer, const RendererOptions& options) {
        renderer.options = options;
        RenderList copy = list;
        renderer.BeginFrame(320, 180);
        renderer.DrawView(view, copy);
        renderer.Resolve({});
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels;
        Platform::ReadScreen(w, h, pixels);
        return pixels;
    }
};

TEST(RendererBatches, BatchedDrawsGiveThePictureOfDrawsOneByOne) {
    Testing::GlWindow();
    Renderer renderer;
    Field field;
    RendererOptions one = {};
    one.batching = false;
    const std::vector<std::uint8_t> single = field.Draw(renderer, one);
    const Renderer::Stats singly = renderer.stats();
    const std::vector<std::uint8_t> batched = field.Draw(renderer, {});
    const Renderer::Stats& together = renderer.stats();

    EXPECT_TRUE(single == batched) << "batching changed the picture";
    // One draw per item alone; together, one per mesh and surface (colours
    // ride with the instances): the ground, the boxes, the balls.
    EXPECT_EQ(singly.of(RenderPass::Opaque).drawCalls, 36);
    EXPECT_EQ(together.of(RenderPass::Opaque).drawCalls, 3);
    EXPECT_EQ(together.of(RenderPass::Opaque).triangles, singly.of(RenderPass::Opaque).triangles);
    EXPECT_EQ(together.of(RenderPass::Shadows).drawCalls, 3) << "casters go by mesh whatever their colour";
    EXPECT_EQ(together.of(RenderPass::Transparent).drawCalls, 1);
}

TEST(RendererBatches, CulledItemsLeaveTheirBatchAndTheRestStillDraw) {
    Testing::GlWindow();
    Renderer renderer;
    Field field;
    // Half the balls moved far off to the side, out of the view and the light's box.
    int moved = 0;
    for (DrawItem& item : field.list.items)
        if (item.mesh == &field.ball && moved < 9) {
            item.model = glm::translate(Matrix4(1.0f), Vector3(500, 0, 0)) * item.model;
            ++moved;
        }
    field.Draw(renderer, {});
    const PassCounts& opaque = renderer.stats().of(RenderPass::Opaque);
    EXPECT_EQ(opaque.culled, 9);
    EXPECT_EQ(opaque.drawCalls, 3);
    // 18 boxes and 17 balls in the field, 9 balls gone.
    EXPECT_EQ(opaque.triangles, field.ground.triangles() + 18 * field.box.triangles() + 8 * field.ball.triangles());
}

}  // namespace
}  // namespace Engine
