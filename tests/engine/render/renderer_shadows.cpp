// Which casters the shadow pass draws, and with which mesh: everything inside
// the light's box that can darken the view, nothing beyond it or too small
// for the map to hold, small casters with their coarse stand-in.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu_mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

TEST(RendererShadows, CastersAreTheOnesTheLightsBoxHoldsAtADetailItsTexelsShow) {
    Testing::GlWindow();
    Renderer renderer;
    renderer.options.shadowMapSize = 1024;
    GpuMesh fine, coarse;
    fine.Upload(Primitives::Sphere(32));
    coarse.Upload(Primitives::Sphere(8));

    struct Case {
        const char* what;
        Vector3 position;
        float scale;
        bool drawn;   ///< Drawn into the shadow map.
        bool inView;  ///< Drawn by the opaque pass.
        const GpuMesh* mesh;  ///< The mesh the shadow pass draws.
    };
    const Case cases[] = {
        {"in view, a metre across: the coarse stand-in", {0, 0.5f, 0}, 1, true, true, &coarse},
        {"in view and large: its own mesh", {0, 0.5f, 0}, 8, true, true, &fine},
        {"above the view, shadowing it", {0, 12, 0}, 1, true, false, &coarse},
        {"far off to the side: beyond the box", {300, 0, 0}, 1, false, false, nullptr},
        // In line with the view along the light, but past the box's far side:
        // behind everything it could shadow.
        {"deep under the ground, down the light", glm::normalize(Vector3(0.2f, -1, 0.1f)) * 200.0f, 1, false, false,
         nullptr},
        {"a speck narrower than a texel", {0, 0.5f, 0}, 0.01f, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawItem item;
        item.mesh = &fine;
        item.coarseMesh = &coarse;
        item.model = glm::scale(glm::translate(Matrix4(1.0f), c.position), Vector3(c.scale));
        RenderList list;
        list.items = {item};
        list.sun.present = true;
        list.sun.direction = glm::normalize(Vector3(0.2f, -1, 0.1f));
        ViewData view;
        view.position = {0, 5, -10};
        view.forward = glm::normalize(-view.position);
        view.view = glm::lookAtLH(view.position, Vector3(0), Vector3(0, 1, 0));
        view.projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), view.aspect, 0.3f, 1000.0f);
        view.shadowDistance = 20;
        renderer.BeginFrame(320, 180);
        renderer.DrawView(view, list);
        const PassCounts& shadows = renderer.stats().of(RenderPass::Shadows);
        EXPECT_EQ(shadows.drawCalls, c.drawn ? 1 : 0);
        EXPECT_EQ(shadows.culled, c.drawn ? 0 : 1);
        EXPECT_EQ(shadows.triangles, c.mesh ? c.mesh->triangles() : 0);
        EXPECT_EQ(renderer.stats().of(RenderPass::Opaque).drawCalls, c.inView ? 1 : 0);
    }
}

}  // namespace
}  // namespace Engine
