#pragma once
// The program's run of a content folder, headless and in-process: the same
// platform modules the program makes (AddPlatformModules), the same frame
// order (input, Step, EndFrame), with touches fed by the test instead of a
// device. The save store lives in a data directory of its own, removed
// afterwards. Every error logged during the run is kept for the test to check.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/app_services.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "tests/support/temp_dir.h"

namespace QuillfenTest {

/// The shipped content folder.
std::filesystem::path ShippedContent();

class GameRun {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    /// Builds the world over `content`, attaches the modules and loads `scene`; the save
    /// store lives in `dataDir` when one is given (a later run over it is a restart).
    /// `screenshots` are pictures of chosen frames, as --screenshot takes them; with
    /// `audioOut`, the run's sound is written there as a WAV file when the run ends.
    explicit GameRun(const std::filesystem::path& content, const std::string& scene = "Game",
                     const std::filesystem::path& dataDir = {},
                     const std::vector<Engine::ScreenshotRequest>& screenshots = {},
                     const std::string& audioOut = "");
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Engine::World& world() { return *worldPtr; }
    /// The active object of that name; fails the test (and throws) when there is none.
    Engine::GameObject& Object(const std::string& name);
    /// The save document stored under `save`, empty when there is none.
    std::string SavedText(const std::string& save) const;

    void Frame();
    void Frames(int count);
    /// Puts a finger down at `screen` in the next frame.
    void Press(Engine::Vector2 screen);
    /// Moves the held finger to `screen` in the next frame.
    void MoveFinger(Engine::Vector2 screen);
    /// Lifts the finger in the next frame.
    void Release();
    /// Press, one frame held, release.
    void Tap(Engine::Vector2 screen);
    /// Presses `key` in the next frame and releases it in the one after.
    void Stroke(Engine::Key key);
    /// The screen point at the middle of a widget (an object with a LayoutBox).
    Engine::Vector2 WidgetCentre(const std::string& name);

    /// Errors logged since the run began.
    std::vector<std::string> Errors() const;

private:
    TempDir data{"data"};
    Engine::CapturingLogSink log;
    Engine::AppServices services;
    std::unique_ptr<Engine::World> worldPtr;
    std::vector<std::unique_ptr<Engine::AppModule>> modules;
    bool fingerDown = false;
    Engine::Vector2 fingerAt{0, 0};
    bool pendingPress = false, pendingRelease = false, pendingMove = false;
    Engine::Key strokeDown = Engine::Key::None, strokeUp = Engine::Key::None;  ///< Key to press / release next frame.
};

}  // namespace QuillfenTest
