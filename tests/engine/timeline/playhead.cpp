/*
 * Checks how a playhead moves through a fixed length of time and which moments it meets on the
 * way. The table of cases compares state and time after a run of calls; the later tests feed frame
 * lengths to Met, which asks the stretch returned by Advance whether it holds a given moment.
 * Together they pin one rule: a moment is met once, by the stretch that reaches it, however time
 * is cut into frames.
 */
#include "engine/timeline/playhead.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct StateCase {
    const char* what;
    std::function<void(Playhead&)> steps;
    PlayState state;
    float time;  ///< Seconds after the steps and one more Advance(0.5).
};

class PlayheadStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(PlayheadStates, EndInTheirStateAndTime) {
    Playhead head(10);
    GetParam().steps(head);
    // This extra half second tells a running playhead from a halted one: after Play it ends at
    // 0.5, while one paused at 1 stays at 1.
    head.Advance(0.5f);
    EXPECT_EQ(head.state(), GetParam().state) << GetParam().what;
    EXPECT_FLOAT_EQ(head.time(), GetParam().time) << GetParam().what;
}

// Play goes on from the present time, so pausing at 1 and playing gives 1.5; Stop returns to 0 and
// leaves Resume nothing to resume. Seek clamps to the length: 99 becomes 10, and -3 becomes 0
// before the last half second. A playhead at its end still counts as Playing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayheadStates,
    ::testing::Values(
        StateCase{"never played", [](Playhead&) {}, PlayState::Stopped, 0},
        StateCase{"resumed without being played", [](Playhead& h) { h.Resume(); }, PlayState::Stopped, 0},
        StateCase{"played", [](Playhead& h) { h.Play(); }, PlayState::Playing, 0.5f},
        StateCase{"paused", [](Playhead& h) { h.Play(); h.Advance(1); h.Pause(); }, PlayState::Paused, 1},
        StateCase{"paused, resumed", [](Playhead& h) { h.Play(); h.Advance(1); h.Pause(); h.Resume(); },
                  PlayState::Playing, 1.5f},
        StateCase{"stopped, resumed", [](Playhead& h) { h.Play(); h.Advance(1); h.Stop(); h.Resume(); },
                  PlayState::Stopped, 0},
        StateCase{"paused, stopped, resumed",
                  [](Playhead& h) { h.Play(); h.Advance(1); h.Pause(); h.Stop(); h.Resume(); }, PlayState::Stopped, 0},
        StateCase{"stopped, played again", [](Playhead& h) { h.Play(); h.Advance(3); h.Stop(); h.Play(); },
                  PlayState::Playing, 0.5f},
        StateCase{"paused, played", [](Playhead& h) { h.Play(); h.Advance(1); h.Pause(); h.Play(); },
                  PlayState::Playing, 1.5f},
        StateCase{"sought while stopped", [](Playhead& h) { h.Seek(4); }, PlayState::Stopped, 4},
        StateCase{"sought while stopped, played", [](Playhead& h) { h.Seek(4); h.Play(); }, PlayState::Playing, 4.5f},
        StateCase{"sought past the end", [](Playhead& h) { h.Play(); h.Seek(99); }, PlayState::Playing, 10},
        StateCase{"sought before the start", [](Playhead& h) { h.Play(); h.Advance(2); h.Seek(-3); },
                  PlayState::Playing, 0.5f}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return "case" + std::to_string(info.index); });

// The moments of `moments` each stretch meets, for a playhead stepped by `steps`.
std::vector<float> Met(Playhead& head, const std::vector<float>& steps, const std::vector<float>& moments) {
    std::vector<float> met;
    for (float s : steps) {
        const PlayedSpan span = head.Advance(s);
        for (float m : moments)
            if (span.Contains(m)) met.push_back(m);
    }
    return met;
}

TEST(Playhead, EveryMomentIsMetOnceWhetherFramesAreShortOrSkipPastIt) {
    const std::vector<float> moments{0, 0.25f, 1, 2.5f, 4};
    // 41 steps of 0.1 come to 4.1, so rounding cannot leave the head short of 4. The zero steps
    // check that a frame of no length neither loses the moment at 0 nor repeats one.
    for (const std::vector<float>& steps : {std::vector<float>(41, 0.1f), std::vector<float>{0.3f, 3.9f},
                                            std::vector<float>{9}, std::vector<float>{0, 0, 1, 0, 1, 1, 1, 1}}) {
        Playhead head(4);
        head.Play();
        EXPECT_EQ(Met(head, steps, moments), moments) << "steps of " << steps[0] << " first";
        EXPECT_TRUE(head.atEnd());
    }
}

TEST(Playhead, ASeekSkipsTheMomentsItPassesAndMeetsTheOneItLandsOn) {
    Playhead head(4);
    head.Play();
    EXPECT_EQ(Met(head, {0.5f}, {0, 1, 2, 3}), std::vector<float>{0});
    head.Seek(2);
    // The steps reach 2.5 and then 4, so 2 and 3 are met; 1 was jumped over from 0.5.
    EXPECT_EQ(Met(head, {0.5f, 1.5f}, {0, 1, 2, 3}), (std::vector<float>{2, 3}));
}

TEST(Playhead, APausedPlayheadMeetsNothingAndGoesOnWhereItStopped) {
    Playhead head(4);
    head.Play();
    EXPECT_EQ(Met(head, {0.9f}, {1}), std::vector<float>{});
    head.Pause();
    EXPECT_EQ(Met(head, {5}, {1}), std::vector<float>{});
    head.Resume();
    // A stretch includes its end: 0.9 and 0.1 reach 1, and the 5 seconds spent paused add nothing.
    EXPECT_EQ(Met(head, {0.1f}, {1}), std::vector<float>{1});
}

}  // namespace
}  // namespace Engine
