// The program's flags, and the messages for bad ones.
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

// Runs argument lists through ParseOptions and checks either the resulting fields or the exact
// text of the std::invalid_argument it throws. Parse puts a program name in front, as in argv, so
// the tests list flags alone; its vector is a copy, so the insertion leaves the caller's list as
// it was. One test covers given values and defaults, the other a table of rejected inputs.
AppOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quillfen");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, EveryFlagIsRead) {
    const AppOptions o = Parse({"--content", "c", "--scene", "Menu", "--headless", "--frames", "30", "--dt", "0.02",
                                "--seed", "7", "--record", "r.jsonl", "--screenshot", "12:shot.png", "--window", "2340x1080"});
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_FLOAT_EQ(*o.dt, 0.02f);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.record, "r.jsonl");
    // A wrong count ends the test here, before the indexing below could read past the end.
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].frame, 12);
    EXPECT_EQ(o.screenshots[0].path, "shot.png");
    EXPECT_EQ(o.windowWidth, 2340);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_EQ(Parse({}).windowWidth, 1280);
    EXPECT_EQ(Parse({}).windowHeight, 720);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_EQ(Parse({}).frames, -1);
    // the window: 1280x720 unless asked; the developer read-outs only with --dev
    const AppOptions upright = Parse({"--window", "720x1280", "--dev"});
    EXPECT_EQ(upright.windowWidth, 720);
    EXPECT_EQ(upright.windowHeight, 1280);
    EXPECT_TRUE(upright.developer);
    EXPECT_EQ(Parse({}).windowWidth, 1280);
    EXPECT_EQ(Parse({}).windowHeight, 720);
    EXPECT_FALSE(Parse({}).developer);
}

TEST(AppOptions, BadFlagsAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // A malformed size and an out-of-range one have different messages: 720x1280.5 fails on its
    // form, while 720x-1280 is read as numbers and fails on the 64 to 16384 limit.
    const Case cases[] = {
        {{"--frames"}, "--frames: needs a value"},
        {{"--frames", "ten"}, "--frames: expected a number, got 'ten'"},
        {{"--dt", "0"}, "--dt: expected seconds above 0"},
        {{"--screenshot", "12"}, "--screenshot: expected FRAME:PATH, got '12'"},
        {{"--fast"}, "unknown flag '--fast' (try --help)"},
        {{"--record", "a", "--replay", "a"}, "--record and --replay name the same file"},
        {{"--window", "720"}, "--window: expected WIDTHxHEIGHT in pixels (e.g. 720x1280), got '720'"},
        {{"--window", "720x"}, "--window: expected WIDTHxHEIGHT in pixels (e.g. 720x1280), got '720x'"},
        {{"--window", "720x1280.5"}, "--window: expected WIDTHxHEIGHT in pixels (e.g. 720x1280), got '720x1280.5'"},
        {{"--window", "32x1280"}, "--window: each side from 64 to 16384 pixels, got '32x1280'"},
        {{"--window", "720x-1280"}, "--window: each side from 64 to 16384 pixels, got '720x-1280'"},
        {{"--window", "20000x1080"}, "--window: each side from 64 to 16384 pixels, got '20000x1080'"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.args);
            // Reached only when Parse returns without throwing; the failure is not fatal, so later
            // rows still run.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            // The std::string makes this compare text; two const char* would compare addresses.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
