#include "app/app_options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {
template <class N>
N Number(const std::string& flag, const std::string& text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw std::invalid_argument(flag + ": expected a number, got '" + text + "'");
    return value;
}
}  // namespace

AppOptions ParseOptions(int argc, const char* const* argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(flag + ": needs a value");
            return argv[++i];
        };
        if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--headless") o.headless = true;
        else if (flag == "--content") o.content = value();
        else if (flag == "--scene") o.scene = value();
        else if (flag == "--frames") {
            o.frames = Number<std::int64_t>(flag, value());
            if (o.frames < 0) throw std::invalid_argument("--frames: expected 0 or more");
        } else if (flag == "--dt") {
            o.dt = Number<float>(flag, value());
            if (!(*o.dt > 0)) throw std::invalid_argument("--dt: expected seconds above 0");
        } else if (flag == "--seed") o.seed = Number<std::uint64_t>(flag, value());
        else if (flag == "--record") o.record = value();
        else if (flag == "--replay") o.replay = value();
        else if (flag == "--remote-config") o.remoteConfig = value();
        else if (flag == "--audio-out") o.audioOut = value();
        else if (flag == "--screenshot") {
            const std::string v = value();
            const auto colon = v.find(':');
            if (colon == std::string::npos || colon + 1 == v.size())
                throw std::invalid_argument("--screenshot: expected FRAME:PATH, got '" + v + "'");
            ScreenshotRequest s{Number<std::int64_t>(flag, v.substr(0, colon)), v.substr(colon + 1)};
            if (s.frame < 1) throw std::invalid_argument("--screenshot: frames count from 1");
            o.screenshots.push_back(std::move(s));
        } else {
            throw std::invalid_argument("unknown flag '" + flag + "' (try --help)");
        }
    }
    if (!o.record.empty() && o.record == o.replay)
        throw std::invalid_argument("--record and --replay name the same file");
    return o;
}

std::string UsageText() {
    return "Usage: quillfen [flags]\n"
           "  --content DIR          content folder (default: content)\n"
           "  --scene NAME           scene to start in (default: the manifest's first scene)\n"
           "  --headless             no window and no sound device\n"
           "  --frames N             stop after N frames (default: run until quit)\n"
           "  --dt SECONDS           fixed frame time (default: measured)\n"
           "  --seed N               random seed\n"
           "  --record FILE          write the input of every frame to FILE (JSON lines)\n"
           "  --replay FILE          play input recorded with --record\n"
           "  --remote-config URL    fetch the remote settings from URL (e.g. tools/configserver's)\n"
           "  --screenshot FRAME:PATH  save the picture after frame FRAME (needs a renderer)\n"
           "  --audio-out FILE       mix the sound offline, in step with the frames, into a WAV file\n"
           "  --help                 this text\n"
           "Exit status: 0 when done, 1 for broken content or a failure while running, 2 for bad flags.\n";
}

}  // namespace Engine
