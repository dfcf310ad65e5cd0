// Rectangle placement from anchors, pivot, size offset and pivot offset,
// and the canvas scale.
#include "engine/ui/rect_math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Checks the interface's rectangle geometry against two tables of worked cases. Each placement
// goes through PlaceRect once and is compared both in the parent's space and in the rectangle's
// own. The second table feeds CanvasScale screens of the reference's shape and one of half its
// height, where the choice of axis matters.
struct PlaceCase {
    const char* name;
    Rect parent;
    RectLayout layout;
    // Expected size: the span between the anchors plus the size offset, so a full stretch over 200
    // units with an offset of -20 gives 180.
    Vector2 size;
    // Expected pivot in the parent's space. With anchors at 0.25 and 0.75 and a pivot of 1, x is
    // 0.75 * 200 = 150.
    Vector2 pivotPosition;
};

TEST(UIRectMath, PlacesRectanglesInTheirParent) {
    const Rect parent{{0, 0}, {200, 100}};
    // Anchor (0, 0) is its corner (-100, -50), so a placement that ignored the parent's min would
    // fail the last case.
    const Rect centred{{-100, -50}, {200, 100}};  // a parent whose pivot is its centre
    const std::vector<PlaceCase> cases = {
        {"fixed size at the centre", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 0}}, {50, 20}, {110, 50}},
        {"stretched over the parent", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {200, 100}, {100, 50}},
        {"stretched with margins", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}}, {180, 90}, {100, 50}},
        {"bottom-left corner", parent, {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {5, 5}}, {30, 30}, {5, 5}},
        {"top-right corner", parent, {{1, 1}, {1, 1}, {1, 1}, {30, 30}, {-5, -5}}, {30, 30}, {195, 95}},
        {"a bar along the top", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}}, {200, 40}, {100, 100}},
        {"pivot between stretched anchors", parent, {{0.25f, 0}, {0.75f, 0}, {1, 0}, {0, 10}, {0, 0}}, {100, 10}, {150, 0}},
        {"inside a centred parent", centred, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}}, {10, 10}, {-100, -50}},
    };
    for (const PlaceCase& c : cases) {
        const RectPlacement p = PlaceRect(c.parent, c.layout);
        EXPECT_EQ(p.size, c.size) << c.name;
        EXPECT_EQ(p.pivotPosition, c.pivotPosition) << c.name;
        // The own rectangle has the pivot at the origin.
        EXPECT_EQ(p.rect.min, -c.layout.pivot * c.size) << c.name;
        EXPECT_EQ(p.rect.size, c.size) << c.name;
    }
}

TEST(UIRectMath, CanvasScaleFollowsTheScreen) {
    const Vector2 reference{1920, 1080};
    struct Case {
        CanvasScaleMode mode;
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, {1920, 1080}, 0.5f, 1},
        {CanvasScaleMode::ScaleWithScreenSize, {960, 540}, 0, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, {960, 540}, 1, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, {1920, 540}, 0, 1},      // by width
        {CanvasScaleMode::ScaleWithScreenSize, {1920, 540}, 1, 0.5f},   // by height
        {CanvasScaleMode::ScaleWithScreenSize, {1920, 540}, 0.5f, std::sqrt(0.5f)},  // geometric blend
        {CanvasScaleMode::ConstantPixelSize, {960, 540}, 0.5f, 2},
    };
    // The final argument 2 shows only in the ConstantPixelSize case. For 1920 x 540 the ratios are
    // 1 and 0.5: their geometric blend is about 0.707, where a plain average would give 0.75.
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScale(c.mode, c.screen, reference, c.match, 2), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

}  // namespace
