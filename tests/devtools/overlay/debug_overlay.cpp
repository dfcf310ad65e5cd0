/*
 * Checks the part of the overlay that needs no GPU: what the drawing calls put into the staging
 * arrays of quads and lines. The static functions write to the current instance, which is the
 * fixture's overlay, and the tests read the staged entries back from it. Nothing here uploads, so
 * entries pile up within a test, and a second drawing has to be read from behind the first.
 * Positions are in character cells with y growing downwards.
 */
#include "devtools/overlay/debug_overlay.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tests/devtools/overlay_fixture.h"

namespace {

// Each test gets its own overlay, initialized before the test body runs.
class OverlayTest : public ::testing::Test, protected OverlayFixture {};

TEST_F(OverlayTest, LoadsItsResourcesAndBecomesTheSingleton) {
    ASSERT_TRUE(DebugOverlay::resources);
    EXPECT_EQ(DebugOverlay::resources->charCols, 30);
    EXPECT_EQ(DebugOverlay::resources->charRows, 16);
    // Each glyph cell is 32 pixels square, which makes the atlas 960 by 512.
    EXPECT_EQ(DebugOverlay::resources->atlasWidth, 30 * 32);
    EXPECT_EQ(DebugOverlay::resources->atlasHeight, 16 * 32);
    EXPECT_EQ(DebugOverlay::instance, &overlay);
    EXPECT_EQ(DebugOverlay::Width(), 120);
    EXPECT_EQ(DebugOverlay::Height(), 36);

    DebugOverlay second;
    second.Init(80, 25, assets);
    EXPECT_EQ(DebugOverlay::instance, &overlay);  // the first one stays
    // The instance becomes null although a second initialized overlay exists: none is promoted.
    overlay.Shutdown();
    EXPECT_EQ(DebugOverlay::instance, nullptr);
    DebugOverlay::Write(0, 0, "nothing to draw on");  // and static drawing does nothing
}

TEST_F(OverlayTest, GlyphsSitInTheirAtlasCells) {
    const struct {
        int code;
        // The atlas starts at code 32 and has 30 columns, so the cell is the remainder and
        // quotient of (code - 32) / 30. 'A' is 65: 33 gives column 3, row 1. 255 gives 223, which
        // is column 13, row 7.
        float column, row;
    } cases[] = {{32, 0, 0}, {'A', 3, 1}, {'z', 0, 3}, {255, 13, 7}};
    for (const auto& c : cases) {
        overlay.AddQuad(1, 2, 1, 1, c.code, {0.5f, 0.25f, 1, 0.8f});
        const QuadInstanceData& q = overlay.quads().back();
        EXPECT_FLOAT_EQ(q.positionAndUV[2], c.column) << c.code;
        EXPECT_FLOAT_EQ(q.positionAndUV[3], c.row) << c.code;
        EXPECT_FLOAT_EQ(q.color[3], 0) << "glyphs are marked by alpha 0";
    }
    // Code 0 asks for a solid rectangle, which keeps the alpha passed in, unlike a glyph.
    overlay.AddQuad(1, 2, 3, 4, 0, {0.5f, 0.25f, 1, 0.8f});
    const QuadInstanceData solid = overlay.quads().back();
    EXPECT_FLOAT_EQ(solid.positionAndUV[2], 0);
    EXPECT_FLOAT_EQ(solid.size[0], 3);
    EXPECT_FLOAT_EQ(solid.size[1], 4);
    EXPECT_FLOAT_EQ(solid.color[3], 0.8f);

    const std::size_t before = overlay.quads().size();
    overlay.AddQuad(0, 0, 1, 1, '\n', {1, 1, 1, 1});  // control codes draw nothing
    overlay.AddQuad(0, 0, 1, 1, 31, {1, 1, 1, 1});
    // The atlas holds 30 * 16 = 480 glyphs, so 511 is the last valid code and 512 the first one
    // past it.
    overlay.AddQuad(0, 0, 1, 1, 32 + 480, {1, 1, 1, 1});  // past the atlas
    EXPECT_EQ(overlay.quads().size(), before);
}

TEST_F(OverlayTest, TextIsPlacedCellByCellFromTheOriginWithMarkup) {
    DebugOverlay::SetOrigin(10, 5);
    DebugOverlay::SetColor({1, 1, 0, 1});
    // The colour mark ^0F0 takes up no cell, so only a, b and 7 become quads. With the origin at
    // (10, 5) they stand at x 12, 13 and 14, y 6.
    DebugOverlay::Write(2, 1, "a^0F0b{0}", 7);
    const auto q = overlay.quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[0].positionAndUV[0], 12);
    EXPECT_FLOAT_EQ(q[0].positionAndUV[1], 6);
    EXPECT_FLOAT_EQ(q[0].color[0], 1);  // the current colour
    EXPECT_FLOAT_EQ(q[1].positionAndUV[0], 13);
    EXPECT_FLOAT_EQ(q[1].color[0], 0);  // then green
    EXPECT_FLOAT_EQ(q[1].color[1], 1);
    EXPECT_FLOAT_EQ(q[2].positionAndUV[0], 14);
    EXPECT_FLOAT_EQ(q[2].positionAndUV[2], static_cast<float>(('7' - 32) % 30));
}

TEST_F(OverlayTest, StagingGrowsBy128WhenFull) {
    for (int i = 0; i < 129; ++i) overlay.AddQuad(0, 0, 1, 1, 0, {1, 1, 1, 1});
    EXPECT_EQ(overlay.quadCapacity(), 256u);
    // Exactly 128 lines still fit. Only the next one makes the array grow, as the 129th quad did
    // above.
    for (int i = 0; i < 128; ++i) overlay.AddLine(0, 0, 1, 1, {1, 1, 1, 1});
    EXPECT_EQ(overlay.lineCapacity(), 128u);
    overlay.AddLine(0, 0, 1, 1, {1, 1, 1, 1});
    EXPECT_EQ(overlay.lineCapacity(), 256u);
}

TEST_F(OverlayTest, GraphReadsTheRingFromItsStartSample) {
    const std::vector<float> data{1, 2, 3, 4};
    DebugOverlay::SetOrigin(1, 1);
    // With the origin added, the graph spans x 11 to 19 and y 21 to 31. Four samples over a width
    // of 8 stand 2 apart, so the last one is at x 17, short of the right edge. The range of -1
    // scales to the largest sample, 4, which makes one unit 2.5 rows: sample 3 lies 7.5 above the
    // bottom.
    DebugOverlay::DrawGraph(10, 20, 8, 10, data, 2, {0, 1, 0, 1}, -1);
    const auto lines = overlay.lines();
    ASSERT_EQ(lines.size(), 5u);  // three segments, two axes
    // Samples in the order 3, 4, 1, 2, scaled so that 4 reaches the top (y 21).
    const float expectedY[] = {31 - 7.5f, 31 - 10, 31 - 2.5f, 31 - 5};
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(lines[j].position[0], 11 + 2.0f * j);
        EXPECT_FLOAT_EQ(lines[j].position[1], expectedY[j]);
        EXPECT_FLOAT_EQ(lines[j].position[2], 11 + 2.0f * (j + 1));
        EXPECT_FLOAT_EQ(lines[j].position[3], expectedY[j + 1]);
    }
    EXPECT_FLOAT_EQ(lines[3].position[1], 31);  // bottom axis
    EXPECT_FLOAT_EQ(lines[3].position[2], 19);
    EXPECT_FLOAT_EQ(lines[4].position[0], 11);  // left axis
    EXPECT_FLOAT_EQ(lines[4].position[1], 21);
}

TEST_F(OverlayTest, HistogramStacksSetsAndScalesToItsRange) {
    const std::vector<float> low{1, 2, 1, 0};
    const std::vector<float> high{2, 3, 0, 1};
    const std::span<const float> sets[] = {low, high};
    const Engine::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};

    // A range of 10 over 10 rows makes one unit one row. Each of the four samples yields two
    // quads, first set before second, so bar i owns quads 2i and 2i + 1.
    DebugOverlay::DrawHist(0, 0, 4, 10, sets, 0, colors, 10);
    auto q = overlay.quads();
    ASSERT_EQ(q.size(), 8u);
    float tallest = 0;
    for (std::size_t i = 0; i < q.size(); i += 2) tallest = std::max(tallest, q[i].size[1] + q[i + 1].size[1]);
    EXPECT_FLOAT_EQ(tallest, 5);  // samples never sum past 5 of the range 10: half the height
    // Bar 1: the first set (2) at the bottom, the second (3) on top of it.
    EXPECT_FLOAT_EQ(q[2].positionAndUV[0], 1);
    // y is the top of a quad: 10 - 2 = 8 for the first set, then 8 - 3 = 5 for the one on top of
    // it.
    EXPECT_FLOAT_EQ(q[2].positionAndUV[1], 8);
    EXPECT_FLOAT_EQ(q[2].size[1], 2);
    EXPECT_FLOAT_EQ(q[3].positionAndUV[1], 5);
    EXPECT_FLOAT_EQ(q[3].color[1], 1);

    DebugOverlay::DrawHist(0, 0, 4, 10, sets, 0, colors, -1);
    // The first histogram's 8 quads are still staged and are skipped. The tallest stack is now 5
    // for 10 rows, so bar 1 is 4 + 6 rows high.
    q = overlay.quads().subspan(8);
    EXPECT_FLOAT_EQ(q[2].size[1] + q[3].size[1], 10);  // the tallest stack fills the height
}

TEST_F(OverlayTest, BadDataSetsAreRaised) {
    const std::vector<float> a{1, 2}, b{3, 4}, shortSet{1};
    const std::span<const float> two[] = {a, b};
    const std::span<const float> uneven[] = {a, shortSet};
    const Engine::Color one[] = {{1, 0, 0, 1}};
    const Engine::Color both[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    auto message = [](auto&& draw) {
        try {
            draw();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        // A call that fails to throw yields this text, so the comparison fails with a readable
        // message instead of ending the test.
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { DebugOverlay::DrawHist(0, 0, 1, 1, two, 0, one, -1); }),
              "Length of colors must match number of datasets");
    EXPECT_EQ(message([&] { DebugOverlay::DrawGraph(0, 0, 1, 1, std::span<const std::span<const float>>(), 0, one, -1); }),
              "Invalid data argument (data must contain at least one non null array");
    // This overload takes a single data set and one colour. An empty set is refused with the same
    // message as an empty list of sets.
    EXPECT_EQ(message([&] { DebugOverlay::DrawGraph(0, 0, 1, 1, std::span<const float>(), 0, one[0], -1); }),
              "Invalid data argument (data must contain at least one non null array");
    EXPECT_EQ(message([&] { DebugOverlay::DrawGraph(0, 0, 1, 1, uneven, 0, both, -1); }),
              "Every dataset must hold at least as many samples as the first");
}

}  // namespace
