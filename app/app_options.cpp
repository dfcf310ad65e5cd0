#include "app/app_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Engine {

namespace {
template <class N>
bool ReadNumber(const std::string& text, N& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

template <class N>
N Number(const std::string& flag, const std::string& text) {
    N value{};
    if (!ReadNumber(text, value)) throw UsageError(flag + ": expected a number, got '" + text + "'");
    return value;
}

/// Any whole number that fits 64 bits, signed or not; a negative one wraps, so every text names one seed.
std::uint64_t Seed(const std::string& text) {
    std::uint64_t seed = 0;
    if (ReadNumber(text, seed)) return seed;
    std::int64_t negative = 0;
    if (ReadNumber(text, negative)) return static_cast<std::uint64_t>(negative);
    throw UsageError("--seed: expected a whole number from " + std::to_string(std::numeric_limits<std::int64_t>::min()) +
                     " to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + text + "'");
}

bool EndsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

ScreenshotRequest Screenshot(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw UsageError("--screenshot: expected FRAME:PATH, got '" + text + "'");
    ScreenshotRequest s{Number<std::int64_t>("--screenshot", text.substr(0, colon)), text.substr(colon + 1)};
    if (s.frame < 1) throw UsageError("--screenshot: frames count from 1");
    if (!EndsWith(s.path, ".png") && !EndsWith(s.path, ".jpg") && !EndsWith(s.path, ".jpeg"))
        throw UsageError("--screenshot: '" + s.path + "': expected a .png, .jpg or .jpeg file");
    return s;
}
/// "WIDTHxHEIGHT" in pixels, each from 64 to 8192.
void Size(const std::string& text, AppOptions& o) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw UsageError("--size: expected WIDTHxHEIGHT, got '" + text + "'");
    o.width = Number<int>("--size", text.substr(0, x));
    o.height = Number<int>("--size", text.substr(x + 1));
    if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        throw UsageError("--size: width and height must be from 64 to 8192 pixels");
}
}  // namespace

AppOptions ParseOptions(int argc, const char* const* argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(flag + ": needs a value");
            return argv[++i];
        };
        if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--headless") o.headless = true;
        else if (flag == "--watch") o.watch = true;
        else if (flag == "--content") o.content = value();
        else if (flag == "--scene") o.scene = value();
        else if (flag == "--frames") {
            o.frames = Number<std::int64_t>(flag, value());
            if (o.frames < 0) throw UsageError("--frames: expected 0 or more");
        } else if (flag == "--dt") {
            o.dt = Number<float>(flag, value());
            if (!(*o.dt > 0)) throw UsageError("--dt: expected seconds above 0");
        } else if (flag == "--seed") o.seed = Seed(value());
        else if (flag == "--record") o.record = value();
        else if (flag == "--replay") o.replay = value();
        else if (flag == "--remote-config") o.remoteConfig = value();
        else if (flag == "--data-dir") {
            o.dataDir = value();
            if (o.dataDir.empty()) throw UsageError("--data-dir: expected a folder");
        } else if (flag == "--audio-out") o.audioOut = value();
        else if (flag == "--screenshot") o.screenshots.push_back(Screenshot(value()));
        else if (flag == "--size") Size(value(), o);
        else throw UsageError("unknown flag '" + flag + "' (try --help)");
    }
    if (!o.record.empty() && o.record == o.replay) throw UsageError("--record and --replay name the same file");
    if (o.frames >= 0)
        for (const ScreenshotRequest& s : o.screenshots)
            if (s.frame > o.frames)
                throw UsageError("--screenshot: frame " + std::to_string(s.frame) + " comes after the run ends (--frames " +
                                 std::to_string(o.frames) + ")");
    return o;
}

std::string UsageText(const std::vector<std::string>& scenes) {
    std::string names;
    for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
    return "Usage: quillfen [flags]\n"
           "  --content DIR          content folder (default: content)\n"
           "  --scene NAME           scene to start in (default: the manifest's first scene)\n"
           "                         scenes: " + (names.empty() ? std::string("none found in the content folder") : names) + "\n"
           "  --headless             no window and no sound device\n"
           "  --frames N             stop after N frames (default: run until quit, or a replay's end)\n"
           "  --dt SECONDS           fixed frame time (default: measured, or a replay's recorded one)\n"
           "  --seed N               random seed, any whole number\n"
           "  --record FILE          write the input of every frame to FILE (JSON lines)\n"
           "  --replay FILE          play input recorded with --record, to its end\n"
           "  --remote-config URL    fetch the remote settings from URL (e.g. tools/configserver's)\n"
           "  --data-dir DIR         keep saves, settings and caches in DIR (default: $QUILLFEN_DATA_DIR,\n"
           "                         else $XDG_DATA_HOME/quillfen, else ~/.local/share/quillfen)\n"
           "  --screenshot FRAME:PATH  save the picture after frame FRAME as .png or .jpg (needs a renderer)\n"
           "  --audio-out FILE       mix the sound offline, in step with the frames, into a WAV file\n"
           "  --size WxH             the window's (or headless screen's) size in pixels (default: 1280x720)\n"
           "  --watch                read content files again when they change, while the game runs\n"
           "  --help                 this text\n"
           "Exit status: 0 when done, 1 for broken content, no display or a failure while running, 2 for bad flags.\n";
}

}  // namespace Engine
