// Rectangles on scene objects: corners through the hierarchy and the canvas
// scale, values written during a frame, and scripts that move the Transform.
#include "engine/ui/layout_box.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/pointer_router.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

void ExpectCorners(const std::array<Vector3, 4>& c, Vector2 lo, Vector2 hi, const char* what) {
    const Vector2 expected[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(c[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3f) << what << " corner " << i;
    }
}

TEST(UIRectTransform, CornersFollowAnchorsParentsAndTheCanvasScale) {
    auto world = UITest::MakeWorld(800, 600);
    Canvas& canvas = UITest::MakeCanvas(*world);
    canvas.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {800, 600};
    GameObject& root = *canvas.entity();

    // A panel stretched over the top half with a 10-unit margin, and a
    // button centred in it.
    LayoutBox& panel = UITest::MakeWidget(*world, root, "Panel", {0, 0}, {-20, -20});
    panel.anchorLow = {0, 0.5f};
    panel.anchorHigh = {1, 1};
    panel.pivot = {0.5f, 0.5f};
    LayoutBox& button = UITest::MakeWidget(*world, *panel.entity(), "Button", {0, 0}, {100, 40});
    button.anchorLow = button.anchorHigh = button.pivot = {0.5f, 0.5f};
    world->Step(0.02f);
    ExpectCorners(panel.WorldCorners(), {10, 310}, {790, 590}, "panel");
    ExpectCorners(button.WorldCorners(), {350, 430}, {450, 470}, "button");

    // The screen doubles: units stay, pixels double.
    Screen::SetSize(1600, 1200);
    ExpectCorners(button.WorldCorners(), {700, 860}, {900, 940}, "button on the larger screen");
    EXPECT_FLOAT_EQ(canvas.scale(), 2);
    Screen::SetSize(800, 600);

    // Values written in the middle of a frame are seen at once.
    button.pivotOffset = {100, 0};
    ExpectCorners(button.WorldCorners(), {450, 430}, {550, 470}, "moved button");
    EXPECT_TRUE(button.ContainsScreenPoint({500, 450}));
    EXPECT_FALSE(button.ContainsScreenPoint({400, 450}));

    // A rotated parent turns its children around its pivot.
    panel.placement().localRotation = AngleAxis(90, {0, 0, 1});
    const auto turned = button.WorldCorners();
    EXPECT_NEAR(turned[0].x, 420, 1e-3f);  // bottom-left goes to the right of the pivot (400, 450)
    EXPECT_NEAR(turned[0].y, 500, 1e-3f);
    EXPECT_TRUE(button.ContainsScreenPoint({400, 550}));
}

TEST(UIRectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    auto world = UITest::MakeWorld(800, 600);
    PointerRouter events; // lays the canvases out every frame
    world->AddSystem(events);
    Canvas& canvas = UITest::MakeCanvas(*world);
    LayoutBox& icon = UITest::MakeWidget(*world, *canvas.entity(), "Icon", {10, 20}, {32, 32});
    world->Step(0.02f);
    EXPECT_EQ(icon.placement().position(), (Vector3{10, 20, 0}));

    // A script puts the icon under the finger by its world position, as drags do.
    icon.placement().SetPosition({300, 200, 0});
    world->Step(0.02f);
    EXPECT_EQ(icon.pivotOffset, (Vector2{300, 200}));
    ExpectCorners(icon.WorldCorners(), {300, 200}, {332, 232}, "dragged icon");
    world->RemoveSystem(events);
}

}  // namespace
