// A widget's second placement for screens taller than wide: taken as the canvas
// lays out in portrait, given back in landscape, and applied to hidden widgets.
#include "engine/ui/portrait_layout.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/pointer_router.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Edges in screen pixels, with y going up.
struct Box {
    float left, bottom, right, top;
};

// Corner 0 is the bottom left and corner 2 the top right. These two describe the whole rectangle
// only while the widget is not rotated.
Box Placed(LayoutBox& rt) {
    const auto c = rt.WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const Box& actual, const Box& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3f) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3f) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-3f) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-3f) << what;
}

TEST(UIPortraitLayout, TheCanvasOrientationChoosesThePlacementFromTheFirstFrame) {
    auto world = UITest::MakeWorld(800, 600);
    PointerRouter events; // lays the canvases out every frame
    // The test never calls the layout itself, so without this system no step would apply a
    // placement. The router is a local declared after the world and is destroyed first, which is
    // why each test removes it at the end.
    world->AddSystem(events);
    Canvas& canvas = UITest::MakeCanvas(*world);
    // in landscape a button at the bottom right; held upright, a bar across the top
    LayoutBox& button = UITest::MakeWidget(*world, *canvas.entity(), "Button", {0, 0}, {100, 40});
    // Anchors and pivot share the bottom right corner, so the offset is from there: on 800 x 600
    // the right edge is at 800 - 10 = 790 and the left at 690.
    button.anchorLow = button.anchorHigh = button.pivot = {1, 0};
    button.pivotOffset = {-10, 10};
    auto& upright = button.entity()->AddComponent<PortraitLayout>();
    // The anchors span the full width, so sizeOffset.x is added to it: 600 - 20 = 580, from 10 to
    // 590. The pivot is at the top edge, 800 - 10 = 790, and the bar reaches 50 down to 740.
    upright.anchorLow = {0, 1};
    upright.anchorHigh = {1, 1};
    upright.pivot = {0.5f, 1};
    upright.sizeOffset = {-20, 50};
    upright.pivotOffset = {0, -10};
    // a hidden note is placed all the same, ready for when it shows
    LayoutBox& note = UITest::MakeWidget(*world, *canvas.entity(), "Note", {20, 20}, {60, 30});
    auto& noteUpright = note.entity()->AddComponent<PortraitLayout>();
    noteUpright.anchorLow = noteUpright.anchorHigh = noteUpright.pivot = {0, 0};
    noteUpright.sizeOffset = {60, 30};
    noteUpright.pivotOffset = {40, 300};
    note.entity()->SetActive(false);

    struct Step {
        int width, height;
        Box button, note;
        const char* what;
    };
    // Each orientation comes twice, which shows that taking the portrait placement does not
    // overwrite the landscape one.
    const Step steps[] = {
        {800, 600, {690, 10, 790, 50}, {20, 20, 80, 50}, "landscape as authored"},
        {600, 800, {10, 740, 590, 790}, {40, 300, 100, 330}, "portrait"},
        {800, 600, {690, 10, 790, 50}, {20, 20, 80, 50}, "landscape again"},
        {600, 800, {10, 740, 590, 790}, {40, 300, 100, 330}, "portrait again"},
    };
    for (const Step& s : steps) {
        // The size is set before the step, and one step has to be enough for both widgets to be in
        // their new place.
        Screen::SetSize(s.width, s.height);
        world->Step(0.02f);
        EXPECT_EQ(canvas.portrait(), s.height > s.width) << s.what;
        ExpectBox(Placed(button), s.button, s.what);
        ExpectBox(Placed(note), s.note, s.what);
    }
    // The screen size is shared beyond this world, so it is put back for the tests that follow.
    Screen::SetSize(800, 600);
    world->RemoveSystem(events);
}

TEST(UIPortraitLayout, ASquareScreenIsLandscape) {
    auto world = UITest::MakeWorld(700, 700);
    PointerRouter events;
    world->AddSystem(events);
    Canvas& canvas = UITest::MakeCanvas(*world);
    LayoutBox& panel = UITest::MakeWidget(*world, *canvas.entity(), "Panel", {5, 5}, {50, 50});
    auto& upright = panel.entity()->AddComponent<PortraitLayout>();
    // If the portrait placement were taken by mistake, the panel would be shifted by 200 instead
    // of 5. Equal sides are not taller than wide, so it keeps 5 to 55.
    upright.pivotOffset = {200, 200};
    world->Step(0.02f);
    EXPECT_FALSE(canvas.portrait());
    ExpectBox(Placed(panel), {5, 5, 55, 55}, "square");
    Screen::SetSize(800, 600);
    world->RemoveSystem(events);
}

}  // namespace
