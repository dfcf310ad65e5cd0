/*
 * Checks that a panel can be shown by an event only while a timer, counted from the start of the
 * world and not from the event, has time left. Each case steps some frames, raises the event,
 * follows the panel frame by frame up to the limit, and then raises the event again to show that
 * the panel does not stay.
 */
#include "survival/activate_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/survival/survival_fixture.h"

namespace {

// With 8 frames before and 11 shown, the panel lasts through frame 19 and goes in frame 20, as 20
// times 0.25 s is 5 s. With 24 and 0 the time is already up, so frame 25 hides it.
struct Timing {
    const char* name;
    int framesBefore;  ///< Quarter-second frames before Activate is raised.
    int shownFrames;   ///< Frames after it with the panel still shown.
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const Timing& t, std::ostream* os) { *os << t.name; }

class PanelTimer : public testing::TestWithParam<Timing> {};

// TimerToDisable 5 s in quarter-second frames: the panel is hidden in the twentieth frame for good.
TEST_P(PanelTimer, ShowsThePanelOnlyUntilTheTimeIsUp) {
    const Timing& t = GetParam();
    QuillfenTest::SurvivalWorld world;
    auto activate = std::make_shared<Quillfen::Events::GameEvent>();
    Engine::GameObject& panel = world.world.CreateGameObject("Panel");
    panel.SetActive(false);
    world.Add<ActivatePanel>("Panel Timer", [&](ActivatePanel& a) {
        a.Activate = activate;
        a.Panel = Engine::Ref<Engine::GameObject>(&panel);
        a.TimerToDisable = 5;
    });
    world.Frames(t.framesBefore);
    activate->Raise();
    // Checked before another frame is stepped: raising the event shows the panel directly.
    EXPECT_TRUE(panel.switchedOn());
    for (int i = 0; i < t.shownFrames; ++i) {
        world.Frames(1);
        EXPECT_TRUE(panel.switchedOn()) << "frame " << t.framesBefore + i + 1;
    }
    world.Frames(1);
    EXPECT_FALSE(panel.switchedOn());
    activate->Raise();
    world.Frames(1);
    EXPECT_FALSE(panel.switchedOn());
}

INSTANTIATE_TEST_SUITE_P(ActivatePanel, PanelTimer,
                         testing::Values(Timing{"ActivatedAfterTwoSecondsStaysUntilFive", 8, 11},
                                         Timing{"ActivatedAfterSixSecondsIsUndoneInTheNextFrame", 24, 0}),
                         [](const testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

}  // namespace
