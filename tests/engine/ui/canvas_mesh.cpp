// What a canvas gives the renderer: triangles in drawing order, in screen
// pixels, faded by canvas groups, one batch per run of a texture.
#include "engine/ui/canvas_mesh.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Each widget is 10 units square, and the reference returned is to the component on the new
// object, so a test can keep changing the image after the tree is built.
Image& AddImage(World& world, GameObject& parent, const char* name, Vector2 at, Color color) {
    LayoutBox& rt = UITest::MakeWidget(world, parent, name, at, {10, 10});
    Image& image = rt.entity()->AddComponent<Image>();
    image.color = color;
    return image;
}

// Layout has to come before the mesh, because the triangles are made from the rectangles it
// computes. Each call fills a new mesh, so vertex counts from two calls do not add up.
UIMesh Build(Canvas& canvas) {
    UIMesh mesh;
    canvas.UpdateLayout();
    BuildCanvasMesh(canvas, mesh);
    return mesh;
}

TEST(UICanvasMesh, SiblingsDrawInOrderFadedByTheirGroups) {
    auto world = UITest::MakeWorld(800, 600);
    Canvas& canvas = UITest::MakeCanvas(*world);
    canvas.scaleFactor = 2;
    GameObject& root = *canvas.entity();
    Image& first = AddImage(*world, root, "First", {0, 0}, {1, 0, 0, 1});
    Image& second = AddImage(*world, root, "Second", {20, 0}, {0, 1, 0, 0.8f});
    Image& child = AddImage(*world, *second.entity(), "Child", {5, 5}, {0, 0, 1, 1});

    UIMesh mesh = Build(canvas);
    // Three images of six vertices each make 18, so vertices 0, 6 and 12 are the first of each
    // image in drawing order.
    ASSERT_EQ(mesh.vertices.size(), 18u);  // two triangles each
    ASSERT_EQ(mesh.batches.size(), 1u) << "plain images share one batch";
    // Parents before children, siblings in order; positions in pixels (two per unit).
    EXPECT_EQ(mesh.vertices[0].color, (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(mesh.vertices[6].color, (Vector4{0, 1, 0, 0.8f}));
    EXPECT_EQ(mesh.vertices[12].color, (Vector4{0, 0, 1, 1}));
    // The second image is 20 units along and the scale is 2, hence x = 40. The child adds its
    // parent's offset before scaling: (20 + 5) * 2 = 50 and (0 + 5) * 2 = 10.
    EXPECT_EQ(mesh.vertices[6].position, (Vector2{40, 0}));
    EXPECT_EQ(mesh.vertices[12].position, (Vector2{50, 10}));

    // Moving an object among its siblings takes its children along, so the order is now second,
    // child, first. The vertex indices below rely on that.
    second.placement().SetSiblingIndex(0);
    EXPECT_EQ(Build(canvas).vertices[0].color, (Vector4{0, 1, 0, 0.8f})) << "moved to the back";

    // Groups multiply down the tree; a group at 0 draws nothing below it.
    second.entity()->AddComponent<CanvasGroup>().alpha = 0.5f;
    // The second image fades to 0.8 * 0.5 = 0.4. The child, opaque itself, is under both groups
    // and gets 1 * 0.5 * 0.5 = 0.25.
    child.entity()->AddComponent<CanvasGroup>().alpha = 0.5f;
    mesh = Build(canvas);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.w, 0.4f);
    EXPECT_FLOAT_EQ(mesh.vertices[6].color.w, 0.25f);
    second.entity()->FindComponent<CanvasGroup>()->alpha = 0;
    // The group at 0 also hides the child, which leaves the six vertices of the first image.
    EXPECT_EQ(Build(canvas).vertices.size(), 6u);

    // Inactive objects and disabled graphics draw nothing; an empty fill neither.
    second.entity()->FindComponent<CanvasGroup>()->alpha = 1;
    child.entity()->SetActive(false);
    first.SetEnabled(false);
    // With the child inactive and the first image disabled, the six vertices left are those of the
    // second.
    EXPECT_EQ(Build(canvas).vertices.size(), 6u);
    first.SetEnabled(true);
    first.imageType = ImageType::Filled;
    first.SetFillAmount(0);
    EXPECT_EQ(Build(canvas).vertices.size(), 6u);
}

TEST(UICanvasMesh, TexturesStartBatchesAndPlainColourJoinsAny) {
    auto world = UITest::MakeWorld(800, 600);
    Canvas& canvas = UITest::MakeCanvas(*world);
    GameObject& root = *canvas.entity();
    auto disc = world->assets().Load<Sprite>("assets/ui/Disc.png");
    AddImage(*world, root, "Plain", {0, 0}, {1, 1, 1, 1});
    AddImage(*world, root, "Icon", {0, 0}, {1, 1, 1, 1}).sprite = disc;
    AddImage(*world, root, "Icon2", {0, 0}, {1, 1, 1, 1}).sprite = disc;
    LayoutBox& label = UITest::MakeWidget(*world, root, "Label", {0, 0}, {200, 40});
    // The first letter takes two bytes in UTF-8 but gives one glyph, so the label adds 2 * 6 = 12
    // vertices.
    label.entity()->AddComponent<Text>().text = "Øl";
    AddImage(*world, root, "Plain2", {0, 0}, {1, 1, 1, 1});
    const UIMesh mesh = Build(canvas);
    // The plain image drawn before the icons joins their batch, and the one after the label joins
    // the label's: 3 * 6 = 18 vertices, then 12 + 6 = 18. A negative uv.x marks vertices that
    // sample no texture, which is what lets them sit in a batch of either kind.
    ASSERT_EQ(mesh.batches.size(), 2u);
    EXPECT_EQ(mesh.batches[0].texture.sprite, disc.Get());
    EXPECT_EQ(mesh.batches[0].count, 18) << "the plain image and both icons";
    EXPECT_LT(mesh.vertices[0].uv.x, 0) << "plain colour";
    EXPECT_GE(mesh.vertices[6].uv.x, 0);
    EXPECT_NE(mesh.batches[1].texture.font, nullptr);
    EXPECT_EQ(mesh.batches[1].count, 18) << "two glyphs, then the second plain image";
}

}  // namespace
