/*
 * Feeds the statistics hand-made frames and reads back the level, the sample arrays and what was
 * drawn on the fixture's overlay. The level starts at 1 and cycles through 2 and 0, moved by the
 * console command or by a three-finger touch, and it decides what a frame records and draws. Frame
 * number, delta and touch count come from the test, so no result depends on real time.
 */
#include "devtools/stats/stats.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "tests/devtools/overlay_fixture.h"

namespace {

constexpr const char* k_Hint = "Open console (F12) and type: \"showstats\" to toggle graphs";

class StatsTest : public ::testing::Test, protected OverlayFixture {
protected:
    // Init connects the showstats command to this console, which ExecuteCommand relies on below.
    StatsTest() { stats.Init(console); }

    StatsFrame At(std::int64_t frame, int touches = 0) const { return {frame, 1.0f / 60.0f, touches, {1280, 720}}; }

    Console console;
    Stats stats;
};

TEST_F(StatsTest, LevelCyclesWithShowstatsAndWithEachNewThreeFingerTouch) {
    EXPECT_EQ(stats.level(), 1);
    console.ExecuteCommand("showstats");
    EXPECT_EQ(stats.level(), 2);
    console.ExecuteCommand("ShowStats ignored words");
    EXPECT_EQ(stats.level(), 0);
    console.ExecuteCommand("showstats");
    EXPECT_EQ(stats.level(), 1);

    // The level moves only when the count becomes 3 from another value: at indices 0, 4 and 6.
    // Holding three fingers does nothing, but dropping to 2 or rising to 4 and coming back counts
    // again.
    const int touches[] = {3, 3, 3, 2, 3, 4, 3, 0};
    const int expected[] = {2, 2, 2, 2, 0, 0, 1, 1};
    for (std::size_t i = 0; i < std::size(touches); ++i) {
        stats.TickUpdate(At(static_cast<std::int64_t>(i) + 1, touches[i]));
        EXPECT_EQ(stats.level(), expected[i]) << "frame " << i;
    }
}

TEST_F(StatsTest, LevelOneDrawsTheFrameRateItsGraphAndTheHint) {
    stats.Show(At(7), 16.0f);
    // "FPS: 59.99" and the hint, one quad per character; 50 samples make 49 segments and two axes.
    EXPECT_EQ(overlay.quads().size(), std::strlen("FPS: 59.99") + std::strlen(k_Hint));
    EXPECT_EQ(overlay.lines().size(), 51u);
    // The rate comes from the delta of 1/60 s, not from the frame time of 16 ms, which would give
    // 62.5.
    EXPECT_FLOAT_EQ(stats.fpsHistory[7], 60.0f);
    EXPECT_FLOAT_EQ(overlay.quads()[0].positionAndUV[0], 4);
    EXPECT_FLOAT_EQ(overlay.quads()[0].positionAndUV[1], 3);
}

TEST_F(StatsTest, LevelZeroDrawsNothing) {
    // Two steps lead from the starting level 1 through 2 to 0.
    stats.CmdShowstats({});
    stats.CmdShowstats({});
    stats.TickUpdate(At(1));
    EXPECT_TRUE(overlay.quads().empty());
    EXPECT_TRUE(overlay.lines().empty());
}

TEST_F(StatsTest, LevelTwoRecordsFrameTimesAgainstTheDelta) {
    stats.CmdShowstats({});
    // The arrays are rings indexed by the frame number, so frame 205 lands in slot 5. Its 20 ms
    // exceed the delta of 16.67 ms by 3.33, which goes into set 1, while set 0 holds the shortfall
    // of shorter frames.
    stats.Show(At(205), 20.0f);
    EXPECT_FLOAT_EQ(stats.frameTimeArray[5], 20.0f);
    EXPECT_NEAR(stats.fpsArray[1][5], 20.0f - 1000.0f / 60.0f, 1e-4);  // longer than the delta
    EXPECT_FLOAT_EQ(stats.fpsArray[0][5], 0.0f);
    stats.Show(At(206), 10.0f);
    EXPECT_NEAR(stats.fpsArray[0][6], 1000.0f / 60.0f - 10.0f, 1e-4);  // shorter
    EXPECT_FLOAT_EQ(stats.fpsArray[1][6], 0.0f);
}

TEST_F(StatsTest, BudgetLineSitsAtHalfTheHistogramForA33MsFrame) {
    stats.CmdShowstats({});
    stats.Show(At(1), 33.3f);
    // The line can only be told by its shape and colour: horizontal, from x 20 to 40, without red
    // or green.
    const LineInstanceData* budget = nullptr;
    for (const LineInstanceData& line : overlay.lines())
        if (line.position[0] == 20 && line.position[2] == 40 && line.position[1] == line.position[3] &&
            line.color[0] == 0 && line.color[1] == 0)
            budget = &line;
    ASSERT_NE(budget, nullptr);
    // The 33.3 ms frame fills the height of three rows, so a budget of about half that lies 1.5
    // rows above row 18.
    EXPECT_NEAR(budget->position[1], 16.5f, 0.01f);  // the histogram spans rows 15 to 18
}

TEST(StatsStatistics, MeanVarianceAndRange) {
    std::vector<float> equal(100, 4.25f);
    float mean, variance, minValue, maxValue;
    Stats::CalcStatistics(equal, mean, variance, minValue, maxValue);
    EXPECT_FLOAT_EQ(mean, 4.25f);
    EXPECT_FLOAT_EQ(variance, 0);
    EXPECT_FLOAT_EQ(minValue, 4.25f);
    EXPECT_FLOAT_EQ(maxValue, 4.25f);

    const std::vector<float> spread{1, 2, 3, 4};
    Stats::CalcStatistics(spread, mean, variance, minValue, maxValue);
    EXPECT_FLOAT_EQ(mean, 2.5f);
    // The squared distances from 2.5 add up to 2.25 + 0.25 + 0.25 + 2.25 = 5.
    EXPECT_FLOAT_EQ(variance, 5.0f / 3.0f);  // divided by count - 1
    EXPECT_FLOAT_EQ(minValue, 1);
    EXPECT_FLOAT_EQ(maxValue, 4);
}

}  // namespace
