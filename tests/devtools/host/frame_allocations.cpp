// A steady frame of the developer tools allocates nothing.
#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/stats/stats.h"
#include "engine/core/alloc_counter.h"
#include "tests/devtools/host/devtools_world.h"

namespace {

TEST(DevtoolsFrames, ConsoleOpenWithTextAndStatsAtLevelTwoAllocateNothing) {
    DevtoolsWorld dw(320, 180, false);  // small and without the 3D image, so the software GL driver keeps up
    BootSequence& boot = dw.Boot();
    dw.Frame({Engine::Key::F12});
    dw.Enter("showstats");
    dw.Enter("showstats");
    dw.Enter("help");
    ASSERT_EQ(boot.m_Game->stats()->level(), 2);
    Console& console = Game::console();

    auto frame = [&](int i) {
        console.Write("frame {0} ^F80{1}\n", i, "warm");
        Engine::InputState& input = dw.world.input();
        input.BeginFrame();
        input.SetKey(Engine::Key::A, i % 2 == 0);
        input.AddText(i % 7 == 0 ? "\b" : "a");
        dw.world.Step(1.0f / 60.0f);
        dw.window.Present(dw.world.time());
    };
    // Four-digit frame numbers throughout, so the text on screen, and with it the
    // staging arrays, have reached their size before counting.
    for (int i = 1000; i < 1100; ++i) frame(i);

    Engine::AllocationCounter counter;
    for (int i = 1100; i < 2100; ++i) frame(i);
    EXPECT_EQ(counter.Count(), 0u) << counter.Bytes() << " bytes";
    EXPECT_GT(console.input().size(), 100u);
}

}  // namespace
