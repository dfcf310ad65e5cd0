/*
 * Turns the command line into AppOptions by table lookup: an argument is matched first against the
 * stand-alone switches, then against the flags that take the following argument as their value.
 * Single values are checked while they are read; checks that span several options wait until the
 * last argument is in, so the order of the flags does not matter to them. Whatever is refused
 * leaves as a UsageError, so a caller gets complete options or none. A flag given twice keeps its
 * last value, except screenshots, which add up.
 */
#include "app/app_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <type_traits>

#include "engine/core/std_compat.h"

namespace Engine {

namespace {
// Succeeds only when the number takes up the whole text: "12" passes, while "12x", an empty text
// and a number too large for N fail. After "12x" `value` already holds 12, so callers must not use
// it on failure.
template <class N>
bool ReadNumber(const std::string& text, N& value) {
    const char* end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<N>) read = FloatFromChars(text.data(), end, value);
    else read = std::from_chars(text.data(), end, value);
    auto [ptr, ec] = read;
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
    // The unsigned read comes first and covers everything from 0 up, but it accepts no minus sign.
    // Only then is the text tried as signed, so "-1" becomes 18446744073709551615.
    std::uint64_t seed = 0;
    if (ReadNumber(text, seed)) return seed;
    std::int64_t negative = 0;
    if (ReadNumber(text, negative)) return static_cast<std::uint64_t>(negative);
    throw UsageError("--seed: expected a whole number from " + std::to_string(std::numeric_limits<std::int64_t>::min()) +
                     " to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + text + "'");
}

// Only `text`, a copy, is lowered, so `tail` must be given in lower case; "Shot.PNG" then ends
// with ".png". The size test comes first because the subtraction would wrap for a text shorter
// than the tail.
bool EndsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

ScreenshotRequest Screenshot(const std::string& text) {
    // The first colon splits, so the path may contain more of them: "60:a:b.png" is frame 60 and
    // path "a:b.png". An empty path is refused here, an empty frame by Number.
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw UsageError("--screenshot: expected FRAME:PATH, got '" + text + "'");
    ScreenshotRequest s{Number<std::int64_t>("--screenshot", text.substr(0, colon)), text.substr(colon + 1)};
    if (s.frame < 1) throw UsageError("--screenshot: frames count from 1");
    if (!EndsWith(s.path, ".png") && !EndsWith(s.path, ".jpg") && !EndsWith(s.path, ".jpeg"))
        throw UsageError("--screenshot: '" + s.path + "': expected a .png, .jpg or .jpeg file");
    return s;
}

/// --window WxH: both sides whole pixels within what a GL context can be asked for.
void WindowSize(const std::string& text, AppOptions& o) {
    constexpr int kSmallest = 64, kLargest = 16384;
    const auto x = text.find('x');
    int width = 0, height = 0;
    // The npos test must stay first, since npos + 1 wraps to 0. In "720x1280" the split is at 3; a
    // second 'x' ends up in the height text and fails there as trailing characters.
    if (x == std::string::npos || !ReadNumber(text.substr(0, x), width) || !ReadNumber(text.substr(x + 1), height))
        throw UsageError("--window: expected WIDTHxHEIGHT in pixels (e.g. 720x1280), got '" + text + "'");
    if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest)
        throw UsageError("--window: each side from " + std::to_string(kSmallest) + " to " + std::to_string(kLargest) +
                         " pixels, got '" + text + "'");
    // Stored only after both sides have passed, so a refused size never changes the options.
    o.windowWidth = width;
    o.windowHeight = height;
}

/// The flags that stand alone and the option each one sets.
struct Switch {
    const char* flag;
    bool AppOptions::*option;
};
constexpr Switch kSwitches[] = {
    {"--help", &AppOptions::help},   {"-h", &AppOptions::help},      {"--headless", &AppOptions::headless},
    {"--watch", &AppOptions::watch}, {"--dev", &AppOptions::developer},
};

/// The flags that take the next argument as their value, and what each does with it.
struct ValueFlag {
    const char* flag;
    // A plain function pointer: the table's lambdas must stay without captures to convert to it,
    // and named functions such as WindowSize fit too.
    void (*read)(const std::string& value, AppOptions& o);
};
constexpr ValueFlag kValueFlags[] = {
    {"--content", [](const std::string& v, AppOptions& o) { o.content = v; }},
    {"--scene", [](const std::string& v, AppOptions& o) { o.scene = v; }},
    {"--frames",
     [](const std::string& v, AppOptions& o) {
         o.frames = Number<std::int64_t>("--frames", v);
         // 0 is a valid count, but negative ones are refused because -1 in the options means that
         // no limit was given.
         if (o.frames < 0) throw UsageError("--frames: expected 0 or more");
     }},
    {"--dt",
     [](const std::string& v, AppOptions& o) {
         o.dt = Number<float>("--dt", v);
         // Written as a negation so that NaN, for which every comparison is false, is refused
         // along with zero and negative times.
         if (!(*o.dt > 0)) throw UsageError("--dt: expected seconds above 0");
     }},
    {"--seed", [](const std::string& v, AppOptions& o) { o.seed = Seed(v); }},
    {"--record", [](const std::string& v, AppOptions& o) { o.record = v; }},
    {"--replay", [](const std::string& v, AppOptions& o) { o.replay = v; }},
    {"--remote-config", [](const std::string& v, AppOptions& o) { o.remoteConfig = v; }},
    {"--data-dir",
     [](const std::string& v, AppOptions& o) {
         o.dataDir = v;
         // An empty dataDir stands for the default folder, so an empty value would otherwise pass
         // unnoticed as if the flag had not been given.
         if (o.dataDir.empty()) throw UsageError("--data-dir: expected a folder");
     }},
    {"--audio-out", [](const std::string& v, AppOptions& o) { o.audioOut = v; }},
    {"--window", WindowSize},
    {"--screenshot", [](const std::string& v, AppOptions& o) { o.screenshots.push_back(Screenshot(v)); }},
};

/// Reads the flag at argv[i] into `o`, and its value when it takes one (moving `i` past it).
void ReadFlag(int argc, const char* const* argv, int& i, AppOptions& o) {
    const std::string flag = argv[i];
    for (const Switch& s : kSwitches)
        if (flag == s.flag) {
            o.*s.option = true;
            return;
        }
    for (const ValueFlag& f : kValueFlags)
        if (flag == f.flag) {
            if (i + 1 >= argc) throw UsageError(flag + ": needs a value");
            // Moving `i` here makes the loop in ParseOptions skip the value. The value is taken as
            // it stands, even if it looks like a flag: "--scene --dev" asks for a scene named
            // "--dev".
            f.read(argv[++i], o);
            return;
        }
    throw UsageError("unknown flag '" + flag + "' (try --help)");
}

/// What no single flag can tell: flags that contradict each other.
void CheckTogether(const AppOptions& o) {
    // Both names are empty when neither flag is given, so equality alone would refuse an ordinary
    // run.
    if (!o.record.empty() && o.record == o.replay) throw UsageError("--record and --replay name the same file");
    // Without --frames the end of the run is not known here, so there is nothing to hold the
    // screenshots against. With --frames 60, frame 60 is still accepted and 61 is refused.
    if (o.frames < 0) return;
    for (const ScreenshotRequest& s : o.screenshots)
        if (s.frame > o.frames)
            throw UsageError("--screenshot: frame " + std::to_string(s.frame) + " comes after the run ends (--frames " +
                             std::to_string(o.frames) + ")");
}
}  // namespace

AppOptions ParseOptions(int argc, const char* const* argv) {
    AppOptions o;
    // Starts at 1 because argv[0] is the program's name. --help does not stop the loop, so a bad
    // flag after it still throws.
    for (int i = 1; i < argc; ++i) ReadFlag(argc, argv, i, o);
    CheckTogether(o);
    return o;
}

std::string UsageText(const std::vector<std::string>& scenes) {
    std::string names;
    for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
    // Written by hand, apart from the scene names: a new flag needs a line here as well as its
    // table row, and the defaults quoted must follow those in AppOptions.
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
           "  --window WxH           window size in pixels, e.g. 720x1280 for a phone held upright\n"
           "                         (default: 1280x720; headless runs lay out and draw at this size)\n"
           "  --dev                  show the developer overlay's read-outs from the start (\"showstats\" cycles them)\n"
           "  --watch                read content files again when they change, while the game runs\n"
           "  --help                 this text\n"
           "Exit status: 0 when done, 1 for broken content, no display or a failure while running, 2 for bad flags.\n";
}

}  // namespace Engine
