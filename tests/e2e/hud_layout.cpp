// The game's own panels stay clear of what the developer overlay draws from
// the first frame: the frame-rate read-out with its graph at the top left and
// the line that names the "showstats" command across the top.
#include <gtest/gtest.h>

#include "devtools/overlay/debug_overlay.h"
#include "engine/render/gpu.h"
#include "engine/ui/layout_box.h"
#include "tests/e2e/game_run.h"

namespace {

struct Box {
    float left, bottom, right, top;  ///< Screen pixels, origin at the bottom-left.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

/// The screen pixels of overlay cells x0..x1 by y0..y1 (cells count from the top-left).
Box Cells(float x0, float y0, float x1, float y1) {
    const Engine::Vector2 screen = Engine::Gpu::ScreenSize();
    const float cw = screen.x / static_cast<float>(DebugOverlay::Width());
    const float ch = screen.y / static_cast<float>(DebugOverlay::Height());
    return {x0 * cw, screen.y - y1 * ch, x1 * cw, screen.y - y0 * ch};
}

TEST(HudLayout, TheHintPanelLeavesTheFrameRateReadOutAndTheCommandLineVisible) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(3);
    ASSERT_GT(DebugOverlay::Width(), 0);
    const auto corners = run.Object("Hint Panel").FindComponent<Engine::UI::LayoutBox>()->WorldCorners();
    const Box panel{corners[0].x, corners[0].y, corners[2].x, corners[2].y};

    const struct {
        const char* what;
        Box cells;
    } readOuts[] = {
        {"the frame-rate text and graph", Cells(4, 3, 34, 10.5f)},
        {"the showstats line", Cells(30, 0, 88, 1)},
    };
    for (const auto& r : readOuts)
        EXPECT_FALSE(panel.Overlaps(r.cells)) << "the hint panel covers " << r.what << ": panel x " << panel.left
                                              << ".." << panel.right << ", y " << panel.bottom << ".." << panel.top;
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
