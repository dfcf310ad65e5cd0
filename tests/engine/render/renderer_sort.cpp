// The draw order is made of what stays the same from one run to the next:
// surface state, then mesh (in the order meshes were made), then the order
// the items were listed in; never where they happen to lie in memory.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu_mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

TEST(RendererSort, OpaqueGoBySurfaceThenMeshThenSubmissionAndGlassFarToNear) {
    Testing::GlWindow();
    Renderer renderer;
    // Made first, so it sorts first wherever the allocator put it.
    auto first = std::make_unique<GpuMesh>();
    auto second = std::make_unique<GpuMesh>();
    first->Upload(Primitives::Box());
    second->Upload(Primitives::Box());
    ASSERT_LT(first->serial(), second->serial());

    struct Listed {
        const GpuMesh* mesh;
        bool lit;
        bool transparent;
        float z;  ///< Distance in front of the camera.
    };
    const Listed listed[] = {
        {second.get(), true, false, 5}, {first.get(), true, false, 6},  {second.get(), false, false, 7},
        {first.get(), true, false, 8},  {second.get(), true, true, 4},  {first.get(), true, true, 9},
        {second.get(), true, false, 9}, {first.get(), true, true, 4},
    };
    RenderList list;
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        DrawItem item;
        item.mesh = listed[i].mesh;
        item.lit = listed[i].lit;
        item.transparent = listed[i].transparent;
        item.model = glm::translate(Matrix4(1.0f), Vector3(0, 0, listed[i].z));
        item.color.x = static_cast<float>(i);  // which item it was
        list.items.push_back(item);
    }
    ViewData view;
    view.view = glm::lookAtLH(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), view.aspect, 0.3f, 1000.0f);
    renderer.BeginFrame(320, 180);
    renderer.DrawView(view, list);

    std::vector<int> order;
    for (const DrawItem& item : list.items) order.push_back(static_cast<int>(item.color.x));
    // Unlit before lit; then the first mesh's items, then the second's, each
    // as listed; the glass far to near, the two at one distance as listed.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0, 6, 5, 4, 7}));
}

}  // namespace
}  // namespace Engine
