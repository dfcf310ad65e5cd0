/*
 * Feeds sequences of step numbers to ContinueTutorial and compares the events raised, the step
 * reached and the steps marked as used. A step is accepted only when it equals the current
 * pointer, which then moves on by one. Valid steps that come too early or again are ignored
 * silently, while numbers outside the tutorial are reported as errors.
 */
#include "survival/continue_tutorial.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/survival/survival_fixture.h"

namespace {

struct Steps {
    const char* name;
    std::vector<int> calls;          ///< RaiseContinueEvent arguments, in order.
    std::vector<std::string> raised;  ///< Events raised, in order.
    int pointer;                     ///< The step expected afterwards.
    bool error;                      ///< Whether a step outside the tutorial was reported.
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the raw bytes.
void PrintTo(const Steps& s, std::ostream* os) { *os << s.name; }

// Both ends are included: Range(0, 19) has twenty entries.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// The events of the first `count` steps taken in order, for a count of at least 1. The speech
// bubble follows the first continue only, so 20 steps give 21 entries.
std::vector<std::string> Continues(int count) {
    std::vector<std::string> r = {"continue", "speech"};
    for (int i = 1; i < count; ++i) r.push_back("continue");
    return r;
}

class TutorialSteps : public testing::TestWithParam<Steps> {};

TEST_P(TutorialSteps, AreTakenInOrderAndEachOnce) {
    const Steps& s = GetParam();
    QuillfenTest::SurvivalWorld world;
    auto next = std::make_shared<Quillfen::Events::GameEvent>();
    auto speech = std::make_shared<Quillfen::Events::GameEvent>();
    std::vector<std::string> raised;
    QuillfenTest::EventRecorder onNext(raised, "continue"), onSpeech(raised, "speech");
    next->Listeners.push_back(&onNext);
    speech->Listeners.push_back(&onSpeech);
    ContinueTutorial& tutorial = world.Add<ContinueTutorial>("Tutorial", [&](ContinueTutorial& t) {
        t.ContinueEvent = next;
        t.SpeechBubble = speech;
    });
    Engine::CapturingLogSink log;

    // With the calls 0, 1, 3, 2 the pointer is at 2 when 3 arrives, so 3 is dropped and not kept
    // for later; 2 is then taken and the pointer ends at 3.
    for (int step : s.calls) tutorial.RaiseContinueEvent(step);
    EXPECT_EQ(raised, s.raised);
    EXPECT_EQ(tutorial.Pointer, s.pointer);
    // Exactly the steps below the pointer are marked, so a step ignored for coming early must not
    // leave a mark.
    for (int i = 0; i < ContinueTutorial::kStepCount; ++i) EXPECT_EQ(tutorial.eventHaveBeenUsed[i], i < s.pointer);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "outside the tutorial's steps"), s.error);
}

INSTANTIATE_TEST_SUITE_P(
    ContinueTutorial, TutorialSteps,
    testing::Values(Steps{"AStepBeforeItsTurnIsIgnored", {1}, {}, 0, false},
                    Steps{"TheFirstStepAlsoRaisesTheSpeechBubble", {1, 0}, {"continue", "speech"}, 1, false},
                    Steps{"AStepTakenTwiceCountsOnce", {0, 0}, {"continue", "speech"}, 1, false},
                    Steps{"LaterStepsRaiseOnlyContinue", {0, 1, 3, 2}, {"continue", "speech", "continue", "continue"},
                          3, false},
                    Steps{"AllTwentySteps", Range(0, 19), Continues(20), 20, false},
                    Steps{"AfterTheLastStepANumberOutsideIsRefused", [] {
                              auto calls = Range(0, 19);
                              // The pointer also stands at 20 after the last step, so this number
                              // equals it and must be refused by the range check, not by the order
                              // check.
                              calls.push_back(20);
                              return calls;
                          }(),
                          Continues(20), 20, true},
                    Steps{"ANegativeStepIsRefused", {-1}, {}, 0, true}),
    [](const testing::TestParamInfo<Steps>& info) { return std::string(info.param.name); });

}  // namespace
