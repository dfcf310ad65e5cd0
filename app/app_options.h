#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// A screenshot to take after a frame: --screenshot FRAME:PATH.
struct ScreenshotRequest {
    std::int64_t frame = 0;  ///< Frame after which to take it (from 1).
    std::string path;        ///< Picture to write: PNG, or JPEG for a .jpg / .jpeg name.
};

/// A command line the program refuses (exit status 2); the message names the flag.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct AppOptions {
    std::string content = "content";    ///< --content DIR: the content folder.
    std::string scene;                  ///< --scene NAME: start scene; empty for the manifest's first scene.
    bool headless = false;              ///< --headless: no window, no sound device.
    std::int64_t frames = -1;           ///< --frames N: stop after N frames; -1 runs until quit.
    std::optional<float> dt;            ///< --dt SECONDS: fixed frame time; unset measures real time.
    std::optional<std::uint64_t> seed;  ///< --seed N: random seed, any whole number (negative ones wrap).
    std::string record;                 ///< --record FILE: write the input of every frame.
    std::string replay;                 ///< --replay FILE: play recorded input instead of the device's.
    std::vector<ScreenshotRequest> screenshots;  ///< --screenshot FRAME:PATH, any number.
    std::string remoteConfig;           ///< --remote-config URL: the remote settings server; wins over content.
    std::string dataDir;                ///< --data-dir DIR: saves, settings and caches; empty for the default.
    std::string audioOut;               ///< --audio-out FILE: mix the sound offline and write it as a WAV file.
    int windowWidth = 1280;             ///< --window WxH: the window's (or a headless run's screen's) width in pixels, 64..16384.
    int windowHeight = 720;             ///< --window WxH: its height in pixels, 64..16384.
    bool developer = false;             ///< --dev: the developer overlay's read-outs shown from the start.
    bool watch = false;                 ///< --watch: read changed content files again while running.
    bool help = false;                  ///< --help.
    bool drawEveryFrame = false;        ///< Headless, draw every frame in an offscreen window (frame benchmarks; no flag).
};

/// Parses argv; throws UsageError with a message naming the flag.
AppOptions ParseOptions(int argc, const char* const* argv);

/// The text --help prints; `scenes` are the names --scene takes (the content's build list).
std::string UsageText(const std::vector<std::string>& scenes);

}  // namespace Engine
