// The program run twice on one recording with one frame time draws the same
// pictures, pixel for pixel: nothing in the frame depends on where things
// happen to lie in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/app_run.h"
#include "app/app_services.h"
#include "engine/storage/settings_store.h"
#include "tests/e2e/game_run.h"
#include "tests/support/game_types.h"
#include "tests/support/temp_dir.h"

namespace QuillfenTest {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// One headless run of the game scene replaying `recording`; returns the picture after `frame`.
std::string Picture(const std::filesystem::path& recording, const std::filesystem::path& picture, int frame) {
    TempDir data("replay-data");
    Engine::SettingsStore::UseDataDirectory(data.path());
    Engine::AppOptions options;
    options.content = ShippedContent().string();
    options.scene = "Game";
    options.headless = true;
    options.frames = frame;
    options.dt = GameRun::kFrameTime;
    options.seed = 7;
    options.replay = recording.string();
    options.screenshots = {{frame, picture.string()}};
    Engine::AppServices services;
    Engine::AddPlatformModules(services);
    std::ostringstream errors;
    EXPECT_EQ(Engine::RunApp(options, GameTypes(), services, errors), Engine::kExitOk) << errors.str();
    return Bytes(picture);
}

TEST(ReplayPictures, TwoReplaysOfOneRecordingGiveIdenticalScreenshots) {
    TempDir dir("replay");
    // A finger held on the meadow for a second: the mother walks, the camera follows.
    const std::filesystem::path recording = dir.path() / "walk.jsonl";
    std::ofstream(recording) << R"({"frame": 5, "touches": [{"id": 0, "x": 820, "y": 260, "dx": 0, "dy": 0, "phase": "Began"}]})"
                             << "\n"
                             << R"({"frame": 65, "touches": [{"id": 0, "x": 820, "y": 260, "dx": 0, "dy": 0, "phase": "Ended"}]})"
                             << "\n";
    const std::string first = Picture(recording, dir.path() / "first.png", 80);
    const std::string second = Picture(recording, dir.path() / "second.png", 80);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two pictures differ";
}

}  // namespace
}  // namespace QuillfenTest
