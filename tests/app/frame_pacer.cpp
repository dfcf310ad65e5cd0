// Pacing of the runs nobody sees and nothing ends.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include "app/app_options.h"

using namespace Engine;

namespace {

TEST(FramePacer, OnlyEndlessHeadlessRunsArePacedHere) {
    struct Case {
        bool headless;
        std::int64_t frames;
        const char* replay;
        bool paced;
    };
    const Case cases[] = {{true, -1, "", true},        {true, 100, "", false},     {true, -1, "run.jsonl", false},
                          {false, -1, "", false},       {false, 100, "", false}};
    for (const Case& c : cases) {
        AppOptions o;
        o.headless = c.headless;
        o.frames = c.frames;
        o.replay = c.replay;
        EXPECT_EQ(PacesFrames(o), c.paced) << c.headless << " " << c.frames << " " << c.replay;
    }
}

TEST(FramePacer, FramesFollowTheTargetRateWithoutRushingToCatchUp) {
    struct Step {
        double now;      ///< When the frame ended, seconds.
        int rate;        ///< Time::aimedFrameRate.
        double wait;     ///< Seconds to wait.
    };
    const Step steps[] = {
        {10.000, -1, 1.0 / 60},          // the display's rate: there is none, so 60
        {10.0200, -1, 2.0 / 60 - 0.02},  // a quick frame waits for its turn
        {10.0500, 30, 2.0 / 60 + 1.0 / 30 - 0.05},
        {11.0, 30, 0},                    // far behind: no burst of frames to catch up
        {11.01, 30, 1.0 / 30 - 0.01},
    };
    FramePacer pacer;
    for (const Step& s : steps) EXPECT_NEAR(pacer.WaitAfterFrame(s.now, s.rate), s.wait, 1e-9) << s.now;
}

}  // namespace
