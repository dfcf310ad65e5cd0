// The renderer's passes each count what they draw, so a change to one pass
// shows in its own counts and not in another's.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu_mesh.h"
#include "engine/render/primitives.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

DrawItem BoxAt(const GpuMesh& mesh, Vector3 position, bool transparent = false) {
    DrawItem item;
    item.mesh = &mesh;
    item.model = glm::translate(Matrix4(1.0f), position);
    item.transparent = transparent;
    item.color.w = transparent ? 0.5f : 1.0f;
    return item;
}

// A camera at (0, 1, -10) looking along +z at a box on the origin, with a box
// far behind it, a glass box in front, an item without a mesh and one line.
TEST(RendererPasses, EachPassCountsItsOwnDraws) {
    Testing::GlWindow();
    Renderer renderer;
    GpuMesh box;
    box.Upload(Primitives::Box());
    const int boxTriangles = box.triangles();

    struct Case {
        const char* what;
        bool sun;         ///< A shadowing sun lights the view.
        bool clearToSky;  ///< The sky pass runs.
        bool lines;       ///< The list holds a line.
    };
    const Case cases[] = {
        {"every pass", true, true, true},
        {"no sun: no shadow pass", false, true, true},
        {"flat clear colour: no sky", true, false, true},
        {"no lines", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewData view;
        view.position = {0, 1, -10};
        view.view = glm::lookAtLH(view.position, Vector3(0, 1, 0), Vector3(0, 1, 0));
        view.projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), view.aspect, 0.3f, 1000.0f);
        view.clearToSky = c.clearToSky;
        RenderList list;
        list.items = {BoxAt(box, {0, 0, 0}), BoxAt(box, {0, 0, -300}), BoxAt(box, {0, 0, -5}, true), DrawItem{}};
        list.sun.present = c.sun;
        list.sun.direction = glm::normalize(Vector3(0.2f, -1, 0.1f));
        if (c.lines) list.lines = {{{0, 0, 0}, {1, 0, 0, 1}}, {{0, 2, 0}, {1, 0, 0, 1}}, {{0, 3, 0}, {1, 0, 0, 1}}};

        renderer.BeginFrame(320, 180);
        renderer.DrawView(view, list);
        const Renderer::Stats& s = renderer.stats();

        const PassCounts& shadows = s.of(RenderPass::Shadows);
        EXPECT_EQ(shadows.drawCalls, c.sun ? 1 : 0) << "the opaque box near the view; never the glass";
        EXPECT_EQ(shadows.culled, c.sun ? 1 : 0) << "the box far behind the view";
        EXPECT_EQ(shadows.triangles, c.sun ? boxTriangles : 0);

        const PassCounts& opaque = s.of(RenderPass::Opaque);
        EXPECT_EQ(opaque.drawCalls, 1);
        EXPECT_EQ(opaque.culled, 1);
        EXPECT_EQ(opaque.triangles, boxTriangles);

        const PassCounts& transparent = s.of(RenderPass::Transparent);
        EXPECT_EQ(transparent.drawCalls, 1);
        EXPECT_EQ(transparent.culled, 0);

        EXPECT_EQ(s.of(RenderPass::Sky).drawCalls, c.clearToSky ? 1 : 0);
        EXPECT_EQ(s.of(RenderPass::Lines).drawCalls, c.lines ? 1 : 0);
        EXPECT_EQ(s.of(RenderPass::Lines).triangles, c.lines ? 1 : 0) << "one whole segment; the odd vertex is left out";

        // The frame's totals are the mesh passes' sums.
        EXPECT_EQ(s.drawCalls, shadows.drawCalls + opaque.drawCalls + transparent.drawCalls);
        EXPECT_EQ(s.triangles, shadows.triangles + opaque.triangles + transparent.triangles);
        EXPECT_EQ(s.culled, opaque.culled + transparent.culled);
    }
}

TEST(RendererPasses, ANewFrameStartsItsCountsAtZero) {
    Testing::GlWindow();
    Renderer renderer;
    GpuMesh box;
    box.Upload(Primitives::Box());
    ViewData view;
    view.view = glm::lookAtLH(Vector3(0, 0, -10), Vector3(0), Vector3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), view.aspect, 0.3f, 1000.0f);
    RenderList list;
    list.items = {BoxAt(box, {0, 0, 0})};
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(320, 180);
        renderer.DrawView(view, list);
    }
    EXPECT_EQ(renderer.stats().of(RenderPass::Opaque).drawCalls, 1);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
}

}  // namespace
}  // namespace Engine
