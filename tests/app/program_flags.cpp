// The program's flag rules as a user meets them: the real quillfen binary run
// in a child process, its exit status and what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/core/test_world.h"

namespace {

// What one run of the program leaves behind. A status of -1 stays in place unless the shell itself
// exited normally.
struct Outcome {
    int status = -1;   ///< Exit status, -1 when the program did not exit normally.
    std::string out;   ///< Standard output.
    std::string err;   ///< Standard error.
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Empty
// text gives '', which still counts as an argument.
std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Binary mode keeps image bytes as they are. A file that cannot be opened gives an empty string,
// so the caller's comparison fails rather than this function.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramFlags : public ::testing::Test {
protected:
    ProgramFlags() {
        content.Write("manifest.json", R"({"scenes": ["Start", "Broken"]})");
        content.Write("scenes/Start.scene", R"({"objects": [{"id": 1, "name": "World"}]})");
        content.Write("scenes/Broken.scene", R"({"objects": [{"id": 1, "components": [{"type": "Nope"}]}]})");
    }

    /// Runs the program with `args`; `environment` is a prefix for env(1) ("-u DISPLAY", ...). A run
    /// that never ends is stopped after a minute (status 124) rather than holding up the suite.
    Outcome Run(const std::vector<std::string>& args, const std::string& environment = "") const {
        // The environment prefix stays unquoted so that the shell splits "-u DISPLAY -u
        // WAYLAND_DISPLAY" into separate words for env. Program and arguments are quoted and stay
        // whole.
        std::string command = "timeout 60 env " + environment + " " + Quoted(QF_PROGRAM);
        for (const std::string& a : args) command += " " + Quoted(a);
        const auto out = content.path() / "stdout.txt", err = content.path() / "stderr.txt";
        // Both streams go to fixed names in the content folder, so each run overwrites the last
        // one's output; it has to be read back before the next run. Standard input is empty, so
        // nothing can wait for typing.
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        Outcome o;
        // std::system gives a wait status, not an exit code, and -1 when no child could be made.
        // The shell passes on the status of timeout, so a run that was stopped shows up here as
        // 124.
        if (raw != -1 && WIFEXITED(raw)) o.status = WEXITSTATUS(raw);
        o.out = ReadAll(out);
        o.err = ReadAll(err);
        return o;
    }
    std::string Content() const { return content.path().string(); }
    std::string Shipped() const { return std::string(QF_SOURCE_DIR) + "/content"; }

    EngineTest::ContentFolder content;
};

TEST_F(ProgramFlags, RefusedCommandLinesSayWhyAndExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The second seed is 2^64, one more than the largest unsigned 64-bit number. The empty
    // --content value in the last case is filled in by the loop below, as the folder's path is
    // known only at run time.
    const Case cases[] = {
        {{"--frames", "3", "--screenshot", "5:late.png"},
         "quillfen: --screenshot: frame 5 comes after the run ends (--frames 3)\n"},
        {{"--screenshot", "1:picture.bmp"}, "quillfen: --screenshot: 'picture.bmp': expected a .png, .jpg or .jpeg file\n"},
        {{"--seed", "1.5"},
         "quillfen: --seed: expected a whole number from -9223372036854775808 to 18446744073709551615, got '1.5'\n"},
        {{"--seed", "18446744073709551616"},
         "quillfen: --seed: expected a whole number from -9223372036854775808 to 18446744073709551615, got "
         "'18446744073709551616'\n"},
        {{"--data-dir"}, "quillfen: --data-dir: needs a value\n"},
        {{"--content", "", "--scene", "Nowhere", "--headless", "--frames", "1"},
         "quillfen: --scene: no scene 'Nowhere' (scenes: Start, Broken)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The bound i + 1 < size leaves room for the value: for the lone --data-dir, 1 < 1 is
        // false and the loop never starts.
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--content") args[i + 1] = Content();
        const Outcome o = Run(args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.err, c.message);
    }
}

TEST_F(ProgramFlags, AnyWholeNumberIsASeed) {
    // The two long values are the ends of the accepted range: the lowest signed and the highest
    // unsigned 64-bit number.
    for (const char* seed : {"-5", "0", "-9223372036854775808", "18446744073709551615"}) {
        const Outcome o = Run({"--content", Content(), "--headless", "--frames", "1", "--seed", seed});
        EXPECT_EQ(o.status, 0) << seed << ": " << o.err;
    }
}

TEST_F(ProgramFlags, HelpListsTheScenesOfTheContentFolder) {
    const Outcome o = Run({"--content", Content(), "--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("scenes: Start, Broken\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("--data-dir DIR"), std::string::npos) << o.out;
}

TEST_F(ProgramFlags, AWindowWithoutADisplayIsRefused) {
    // Without --headless the run wants a window, and removing the three variables takes away the
    // display even on a desktop machine. The status is 1, not 2, as the flags themselves are
    // valid.
    const Outcome o = Run({"--content", Content(), "--frames", "1"}, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quillfen: no display; use --headless\n");
}

TEST_F(ProgramFlags, ScreenshotsAreWrittenInTheFormatTheirNameSays) {
    struct Case {
        const char* name;
        std::string magic;  ///< The file's first bytes.
    };
    // The last name checks that an upper-case extension selects the format too.
    const Case cases[] = {{"shot.png", "\x89PNG"}, {"shot.jpg", "\xFF\xD8\xFF"}, {"shot.JPEG", "\xFF\xD8\xFF"}};
    for (const Case& c : cases) {
        const auto file = content.path() / c.name;
        const Outcome o = Run({"--content", Content(), "--headless", "--frames", "2", "--screenshot",
                               "2:" + file.string()});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(ReadAll(file).substr(0, c.magic.size()), c.magic) << c.name;
    }
}

TEST_F(ProgramFlags, TheWindowFlagSizesTheScreenshot) {
    const auto file = content.path() / "upright.png";
    // Width and height differ, so swapping them would be noticed.
    const Outcome o = Run({"--content", Content(), "--headless", "--frames", "2", "--window", "360x640", "--screenshot",
                           "2:" + file.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string png = ReadAll(file);
    // The second word read below takes bytes 20 to 23, so anything shorter must stop the test
    // here.
    ASSERT_GE(png.size(), 24u);
    // the PNG header's IHDR: width and height, big-endian, at bytes 16 and 20
    auto word = [&](std::size_t at) {
        // Plain char may be signed. 640 is 0x0280, and its last byte 0x80 would then extend to a
        // negative number and spoil the bits above it; going through unsigned char prevents that.
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 360);
    EXPECT_EQ(word(20), 640);
}

TEST_F(ProgramFlags, DataDirHoldsTheSaveStoreAndThePositionTraces) {
    // The space in the folder name also shows that such a path arrives as a single argument.
    const auto data = content.path() / "player data";
    // The QUILLFEN_DATA_DIR variable is removed for this run, so only the flag can have named the
    // folder.
    const Outcome o = Run({"--content", Shipped(), "--scene", "Game", "--headless", "--frames", "2", "--dt", "0.02",
                           "--data-dir", data.string()},
                          "-u QUILLFEN_DATA_DIR");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db")) << "the save store opens its settings store there";
    const std::string traces = ReadAll(data / "position_traces.jsonl");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(traces.rfind("{\"ObjectName\":\"PlayerController\",\"Scene\":\"Game\"", 0), 0u)
        << "the mother's walk, written when the scene ends: " << traces;
}

TEST_F(ProgramFlags, AReplayWithoutFramesEndsWithTheRecording) {
    const auto recording = content.path() / "run.jsonl";
    ASSERT_EQ(Run({"--content", Content(), "--headless", "--frames", "7", "--dt", "0.05", "--record", recording.string()})
                  .status,
              0);
    // Given no --frames; a replay that did not stop by itself would be ended by the timeout with
    // status 124.
    const Outcome o = Run({"--content", Content(), "--headless", "--replay", recording.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string lines = ReadAll(recording);
    // The recording itself marks its end, at the seventh and last frame.
    EXPECT_NE(lines.find("\"frame\":7,\"end\":true"), std::string::npos) << lines;
}

}  // namespace
