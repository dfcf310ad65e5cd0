/*
 * Steps a countdown timer through frames of fixed length and records in which of them it raised
 * its event. The helper world sets the timer up while it is inactive and switches it on last, so
 * the countdown starts from the chosen time. Tests then change the timer between runs, and the
 * position of the star in the string shows how much time was left.
 */
#include "core/invokers/timer_event_invoker.h"

#include <gtest/gtest.h>

#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Events;

struct TimerWorld : CoreTest::CoreWorld {
    TimerWorld(float initialTime, bool looping) {
        world.time().longestFrame = 1;      // frames of half a second and more
        event->Listeners.push_back(&raised);
        timer.InitialTime = initialTime;
        timer.Looping = looping;
        timer.Event = event;
        timer.entity()->SetActive(true);
    }
    /// Frames of `dt` seconds; '*' for a frame that raised the event, '.' otherwise.
    std::string Run(int frames, float dt) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            const int before = raised.count;
            world.Step(dt);
            // A second raise within one frame would show as '?' and fail the comparison.
            seen += raised.count == before ? '.' : raised.count == before + 1 ? '*' : '?';
        }
        return seen;
    }
    std::shared_ptr<GameEvent> event = CoreTest::MakeAsset<GameEvent>("Tick");
    CoreTest::CountingListener raised;
    TimerEventInvoker& timer = Inactive("Timer").AddComponent<TimerEventInvoker>();
};

TEST(CoreTimerEventInvoker, OnceThenDisabledUntilActivatedAgain) {
    TimerWorld w(2, false);
    // Two seconds in frames of 0.5 run out in the fourth frame; the last two stay silent because
    // the timer has disabled itself.
    EXPECT_EQ(w.Run(6, 0.5f), "...*..");
    EXPECT_FALSE(w.timer.enabled());
    w.timer.SetEnabled(true);
    EXPECT_EQ(w.timer.TimeToEvent(), 2.0f) << "activating restarts the full time";
    EXPECT_EQ(w.Run(4, 0.5f), "...*");
}

TEST(CoreTimerEventInvoker, LoopingRaisesEveryPeriodAndDropsTheOvershoot) {
    TimerWorld every2(2, true);
    EXPECT_EQ(every2.Run(12, 0.5f), "...*...*...*");
    EXPECT_TRUE(every2.timer.enabled());
    TimerWorld overshoot(1, true);
    // 0.25 left, then -0.5: raise and start again from 1, not from 0.5.
    EXPECT_EQ(overshoot.Run(6, 0.75f), ".*.*.*");
}

TEST(CoreTimerEventInvoker, SetAndResetChangeTheTimeLeft) {
    TimerWorld w(2, false);
    EXPECT_EQ(w.Run(1, 0.5f), ".");
    // One frame has left 1.5 s on the clock, so a raise in the very next frame can only come from
    // the new value.
    w.timer.SetTimer(0.5f);
    EXPECT_EQ(w.Run(1, 0.5f), "*") << "SetTimer(0.5): the next raise half a second later";
    // The raise above disabled the timer, and enabling it starts a full 2 s again.
    w.timer.SetEnabled(true);
    EXPECT_EQ(w.Run(2, 0.5f), "..");
    // One second is left here. Without the reset the next run would be ".*.." instead of "...*".
    w.timer.ResetTimer();
    EXPECT_EQ(w.Run(4, 0.5f), "...*");
}

}  // namespace
