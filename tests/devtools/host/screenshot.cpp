// Pictures of the tools over a rendered frame (the documentation shows them):
// the console open with "help" over the statistics at level 2, then the
// statistics alone once the console has slid up again.
#include <filesystem>

#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/stats/stats.h"
#include "tests/devtools/host/devtools_world.h"

namespace {

std::filesystem::path Picture(const char* name) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove(file);
    return file;
}

TEST(DevtoolsScreenshot, ConsoleWithHelpThenStatsAtLevelTwo) {
    const auto consoleShot = Picture("quillfen-devtools-console.png");
    const auto statsShot = Picture("quillfen-devtools-stats.png");
    DevtoolsWorld dw;
    BootSequence& boot = dw.Boot();
    dw.Frame({Engine::Key::F12});
    dw.Enter("help");
    dw.Enter("showstats");
    dw.Enter("frobnicate");
    for (int i = 0; i < 5; ++i) dw.Frame();
    ASSERT_EQ(boot.m_Game->stats()->level(), 2);
    dw.window.RequestScreenshot({dw.world.time().framesBegun() + 1, consoleShot});
    dw.Frame({}, "show");

    dw.Frame({Engine::Key::F12});
    for (int i = 0; i < Stats::k_FrameSamples; ++i) dw.Frame();  // the rings fill
    dw.window.RequestScreenshot({dw.world.time().framesBegun() + 1, statsShot});
    dw.Frame();

    EXPECT_EQ(dw.window.screenshotsTaken(), (std::vector<std::filesystem::path>{consoleShot, statsShot}));
    EXPECT_TRUE(std::filesystem::exists(consoleShot));
    EXPECT_TRUE(std::filesystem::exists(statsShot));
}

}  // namespace
