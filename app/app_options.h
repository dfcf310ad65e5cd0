#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A screenshot to take after a frame: --screenshot FRAME:PATH.
struct ScreenshotRequest {
    std::int64_t frame = 0;  ///< Frame after which to take it (from 1).
    std::string path;        ///< PNG file to write.
};

struct AppOptions {
    std::string content = "content";    ///< --content DIR: the content folder.
    std::string scene;                  ///< --scene NAME: start scene; empty for the manifest's first scene.
    bool headless = false;              ///< --headless: no window, no sound device.
    std::int64_t frames = -1;           ///< --frames N: stop after N frames; -1 runs until quit.
    std::optional<float> dt;            ///< --dt SECONDS: fixed frame time; unset measures real time.
    std::optional<std::uint64_t> seed;  ///< --seed N: random seed.
    std::string record;                 ///< --record FILE: write the input of every frame.
    std::string replay;                 ///< --replay FILE: play recorded input instead of the device's.
    std::vector<ScreenshotRequest> screenshots;  ///< --screenshot FRAME:PATH, any number.
    std::string remoteConfig;           ///< --remote-config URL: the remote settings server; wins over content.
    std::string audioOut;               ///< --audio-out FILE: mix the sound offline and write it as a WAV file.
    bool help = false;                  ///< --help.
};

/// Parses argv; throws std::invalid_argument with a message naming the flag.
AppOptions ParseOptions(int argc, const char* const* argv);

/// The text --help prints.
std::string UsageText();

}  // namespace Engine
