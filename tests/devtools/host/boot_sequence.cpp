/*
 * Boots the developer tools in a test world and checks them from the outside: through the
 * console's text, the overlay's draw counts and the pixels on the screen. A boot creates a host
 * with its own console, statistics and overlay, and the tests reach the current ones through
 * Game::_instance and DebugOverlay::instance. Those two are shared state and can belong to
 * different hosts: after a second boot the newest host is current, but the first overlay goes on
 * drawing. Key presses and commands go in through the helper world, and results are read after a
 * frame has run.
 */
#include "devtools/host/boot_sequence.h"

#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/overlay/debug_overlay.h"
#include "devtools/stats/stats.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen_capture.h"
#include "tests/devtools/host/devtools_world.h"

namespace {

using Engine::Key;

/// The screen's pixel at (x, y) from the top-left, as RGB.
std::array<int, 3> ScreenPixel(int x, int y) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    Engine::Platform::ReadScreen(w, h, rgba);
    // The rows are stored from the bottom up, so y is turned round: y = 0 reads row h - 1. A pixel
    // takes four bytes, of which the last is not returned.
    const std::size_t at = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

class BootSequenceTest : public ::testing::Test {
protected:
    DevtoolsWorld dw;
};

TEST_F(BootSequenceTest, BuildsTheToolsAt120By36AndWritesTheBanner) {
    BootSequence& boot = dw.Boot();
    ASSERT_NE(Game::_instance, nullptr);
    EXPECT_EQ(Game::_instance, boot.m_Game.get());
    Game& game = *boot.m_Game;
    EXPECT_EQ(DebugOverlay::instance, game.debugOverlay());
    EXPECT_EQ(game.debugOverlay()->width, 120);
    EXPECT_EQ(game.debugOverlay()->height, 36);
    Console& console = Game::console();
    EXPECT_EQ(console.width(), 120);
    EXPECT_EQ(console.height(), 36);
    // Rows count from 0, so 35 is the bottom one of 36.
    EXPECT_EQ(console.LineText(35), "Game initialized...");
    EXPECT_EQ(console.Cell(35, 0) >> 8, 0xFFFFFFu);
    // "Game initialized" fills columns 0 to 15, so columns 16 to 18 are the three dots, in red,
    // green and blue. The shift drops the lowest byte of the cell and leaves the colour.
    EXPECT_EQ(console.Cell(35, 16) >> 8, 0xFF4444u);
    EXPECT_EQ(console.Cell(35, 17) >> 8, 0x44FF44u);
    EXPECT_EQ(console.Cell(35, 18) >> 8, 0x4444FFu);
    // Its object survives scene loads.
    EXPECT_EQ(boot.entity()->scene(), dw.world.loadedScenes().front().get());
}

TEST_F(BootSequenceTest, OverlayIsDrawnOnceAfterEachRenderedFrame) {
    dw.Frame();
    // Taken before the boot, while there is no overlay, to have the bare sky to compare with.
    const auto sky = ScreenPixel(640, 700);
    dw.Boot();
    dw.Frame({Key::F12});
    for (int i = 0; i < 20; ++i) dw.Frame();
    // The console's background (black at 0.9) lies over the rendered sky exactly once.
    const auto covered = ScreenPixel(640, 700);
    for (int c = 0; c < 3; ++c) {
        // Black at 0.9 lets a tenth of the sky through; drawn twice it would be a hundredth. The
        // sky has to be brighter than 40 for the tolerance to tell these apart: from 41 they are
        // 4.1 and 0.4, further apart than 3.
        EXPECT_NEAR(covered[c], sky[c] / 10.0, 3.0) << "channel " << c;
        EXPECT_GT(sky[c], 40);
    }
}

TEST_F(BootSequenceTest, AFrameThatIsNotDrawnNeitherUploadsNorDrawsTheOverlay) {
    BootSequence& boot = dw.Boot();
    dw.Frame({Key::F12});
    for (int i = 0; i < 20; ++i) dw.Frame();
    const DebugOverlay& overlay = *boot.m_Game->debugOverlay();
    // Without something to draw beforehand, the zeros below would prove nothing.
    ASSERT_GT(overlay.quadsToDraw(), 0) << "the open console is drawn";
    dw.renderSystem.drawEnabled = false;
    for (int i = 0; i < 3; ++i) {
        dw.Frame();
        EXPECT_EQ(overlay.quadsToDraw(), 0) << "frame " << i;
        EXPECT_EQ(overlay.linesToDraw(), 0) << "frame " << i;
    }
    dw.renderSystem.drawEnabled = true;
    dw.Frame();
    EXPECT_GT(overlay.quadsToDraw(), 0) << "drawn again with the next drawn frame";
}

TEST_F(BootSequenceTest, QuitSaysGoodbyeAndEndsTheRun) {
    dw.Boot();
    dw.Frame({Key::F12});
    dw.Enter("QUIT");
    Console& console = Game::console();
    // The command is echoed after a prompt and answered on the following line; the last line is
    // the one after the answer.
    EXPECT_EQ(console.LineText(console.lastLine() - 2), ">QUIT");
    EXPECT_EQ(console.LineText(console.lastLine() - 1), "Goodbye");
    EXPECT_TRUE(dw.world.quitRequested);
}

TEST_F(BootSequenceTest, ShowstatsAndThreeFingersCycleTheLevel) {
    BootSequence& boot = dw.Boot();
    Stats& stats = *boot.m_Game->stats();
    EXPECT_EQ(stats.level(), 1);
    dw.Frame({Key::F12});
    dw.Enter("showstats");
    EXPECT_EQ(stats.level(), 2);
    dw.Enter("showstats");
    // The level goes from 1 to 2 and then wraps round to 0.
    EXPECT_EQ(stats.level(), 0);

    auto touch = [&](int fingers) {
        for (int f = 0; f < fingers; ++f)
            dw.world.input().SetTouch({f + 1, {100.0f + f * 50, 100}, {0, 0}, Engine::TouchPhase::Began});
    };
    // Input is fed by hand from here on instead of through dw.Frame, so the test has to begin the
    // input frame itself before adding touches.
    dw.world.input().BeginFrame();
    touch(3);
    dw.world.Step(1.0f / 60.0f);
    EXPECT_EQ(stats.level(), 1);
    // Fingers that stay down must not move the level on again; it changes when three fingers
    // arrive.
    for (int i = 0; i < 5; ++i) {  // the same three fingers held
        dw.world.input().BeginFrame();
        dw.world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(stats.level(), 1);
    // A fourth finger joins and then all four lift together. The level has to end at 2, one above
    // where it was, so neither of these may count and the new touch of three must.
    dw.world.input().SetTouch({4, {300, 300}, {0, 0}, Engine::TouchPhase::Began});
    dw.world.Step(1.0f / 60.0f);
    dw.world.input().BeginFrame();
    for (int f = 1; f <= 4; ++f) dw.world.input().SetTouch({f, {0, 0}, {0, 0}, Engine::TouchPhase::Ended});
    dw.world.Step(1.0f / 60.0f);
    dw.world.input().BeginFrame();
    touch(3);
    dw.world.Step(1.0f / 60.0f);
    EXPECT_EQ(stats.level(), 2);
}

TEST_F(BootSequenceTest, ASecondBootMakesANewerHostOnTheFirstOverlay) {
    BootSequence& first = dw.Boot("First");
    BootSequence& second = dw.Boot("Second");
    EXPECT_EQ(Game::_instance, second.m_Game.get());
    // The newest host becomes current, but the overlay that was there first keeps its place.
    EXPECT_EQ(DebugOverlay::instance, first.m_Game->debugOverlay());
    EXPECT_EQ(second.m_Game->hostConsole()->width(), 120);
    dw.Frame({Key::F12});
    dw.Frame();

    // The older host going away leaves the newer one in place, without an overlay to draw on.
    dw.world.Destroy(*first.entity());
    dw.Frame();
    EXPECT_EQ(Game::_instance, second.m_Game.get());
    EXPECT_EQ(DebugOverlay::instance, nullptr);
    dw.Frame();
    // There is no overlay at this point; writing to the console and running frames must still
    // work.
    Game::console().Write("still here\n");
    dw.world.Destroy(*second.entity());
    dw.Frame();
    EXPECT_EQ(Game::_instance, nullptr);
}

TEST_F(BootSequenceTest, ASecondBootLeavesTheFirstOverlayDrawingEveryTool) {
    dw.Frame();
    const auto sky = ScreenPixel(640, 700);
    BootSequence& first = dw.Boot("First");
    dw.Frame({Key::F12});
    for (int i = 0; i < 20; ++i) dw.Frame();
    const DebugOverlay& overlay = *first.m_Game->debugOverlay();
    // The number of quads with one host, against which the second host's share is measured.
    const int oneHost = overlay.quadsToDraw();

    // What the first host's tools show: the console's background (black at 0.9)
    // over the sky, and under it the frame-rate graph's green left edge at x = 4 cells.
    auto expectToolsOnScreen = [&] {
        const auto background = ScreenPixel(640, 700);
        const auto graphEdge = ScreenPixel(42, 150);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(background[c], sky[c] / 10.0, 3.0) << "channel " << c;
            // The graph's edge is pure green and shows through the same black at 0.9: 255 / 10 =
            // 25.5 in the green channel and 0 in the other two.
            EXPECT_NEAR(graphEdge[c], c == 1 ? 25.5 : 0.0, 3.0) << "channel " << c;
        }
    };
    for (int c = 0; c < 3; ++c) EXPECT_GT(sky[c], 40);
    expectToolsOnScreen();

    // As when the first scene is loaded again: a second boot while the first draws.
    BootSequence& second = dw.Boot("Second");
    for (int i = 0; i < 5; ++i) dw.Frame();
    EXPECT_EQ(DebugOverlay::instance, &overlay);
    // The second statistics draw on the first overlay too; the second overlay gets nothing.
    EXPECT_GT(overlay.quadsToDraw(), oneHost);
    EXPECT_EQ(second.m_Game->debugOverlay()->quadsToDraw(), 0);
    expectToolsOnScreen();

    // The newer host going away releases its overlay's buffers; the first one draws on.
    dw.world.Destroy(*second.entity());
    for (int i = 0; i < 3; ++i) dw.Frame();
    // Destroying a host clears this pointer when the overlay is its own, as the test before shows;
    // here the overlay belongs to the first host and has to stay.
    EXPECT_EQ(DebugOverlay::instance, &overlay);
    expectToolsOnScreen();
}

}  // namespace
