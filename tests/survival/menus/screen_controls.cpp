// The pieces that make the screens move on: timed steps, the way back, the
// pause panel and the menu's turning view.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "survival/menus/back_key.h"
#include "survival/menus/exit_game.h"
#include "survival/menus/fade_in_on_enable.h"
#include "survival/menus/pause_panel.h"
#include "survival/menus/slow_orbit.h"
#include "survival/menus/timed_responses.h"
#include "tests/survival/menus/menus_fixture.h"

namespace {

using namespace Quillfen::UI;

class ScreenControls : public MenusTest::MenusFixture {
protected:
    /// A wired call of `method` on `target` with `argument`.
    template <class T>
    Engine::Response Calls(T& target, const char* method, Engine::Argument argument = {}) {
        // The method is looked up by name in the registered type of T, so T must be in `types`
        // before this is called.
        Engine::Response r;
        r.calls.push_back({Engine::Ref<Engine::Object>(&target), types.Find<T>()->FindMethod(method), std::move(argument)});
        return r;
    }
    // Holds the key down for one frame and releases it for the next, so two calls in a row count
    // as two separate presses. Each call therefore takes two frames.
    void PressBack() {
        world->input().BeginFrame();
        world->input().SetKey(Engine::Key::Escape, true);
        Frames(1);
        world->input().BeginFrame();
        world->input().SetKey(Engine::Key::Escape, false);
        Frames(1);
    }
};

/// Counts the steps a timing hands on.
class StepLog final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StepLog>& t) {
        t.Base<Engine::Component>();
        t.Method("Take", &StepLog::Take);
    }
    // Stores the world's game time with the step, so a test can check when a step came as well as
    // its order.
    void Take(int step) { steps.push_back({step, world().time().time()}); }
    std::vector<std::pair<int, double>> steps;
};

TEST_F(ScreenControls, TimedStepsHappenOnceEachWhenTheirTimeComes) {
    // Registration comes first because `Calls` looks up "Take" through the type registry.
    Engine::Register<StepLog>(types, "MenusTest.StepLog");
    StepLog& log = world->CreateGameObject("Log").AddComponent<StepLog>();
    Add<TimedResponses>("Timing", [&](TimedResponses& t) {
        // Authored out of time order on purpose: the entry for 0 s stands second and must still
        // come first. The two entries at 1 s must keep their authored order, giving steps 0, 1, 2
        // and -1.
        t.Entries = {{1.0f, Calls(log, "Take", 1)}, {0.0f, Calls(log, "Take", 0)}, {1.0f, Calls(log, "Take", 2)},
                     {2.5f, Calls(log, "Take", -1)}};
    });
    world->Step(MenusTest::kFrame);
    ASSERT_EQ(log.steps.size(), 1u);
    EXPECT_EQ(log.steps[0].first, 0);
    // Twelve frames of 0.25 s are 3 s, enough to pass the last entry at 2.5 s and to show that no
    // step is repeated.
    Frames(12);
    std::vector<std::pair<int, double>> since;  // seconds after the timing started
    // Times are taken relative to the first step, so the world's clock need not start at zero.
    // They can be compared exactly because multiples of 0.25 have no rounding error here.
    for (const auto& [step, at] : log.steps) since.push_back({step, at - log.steps[0].second});
    const std::vector<std::pair<int, double>> expected = {{0, 0.0}, {1, 1.0}, {2, 1.0}, {-1, 2.5}};
    EXPECT_EQ(since, expected);
}

TEST_F(ScreenControls, BackClosesTheInnermostOpenPanelFirst) {
    Engine::GameObject& panel = Hidden("Questionnaire Panel");
    Engine::GameObject& quit = world->CreateGameObject("Quit");
    auto& exit = quit.AddComponent<Quillfen::ExitGame>();
    Add<BackKey>("Back", [&](BackKey& b) {
        BackKey::Way closePanel;
        closePanel.WhenActive = &panel;
        closePanel.Response.calls.push_back({Engine::Ref<Engine::Object>(&panel),
                                             types.Find<Engine::GameObject>()->FindMethod("SetActive"), false});
        // This way has no `WhenActive` object, so it applies whenever it is reached. It must stand
        // after the panel's way: one press takes only the first way that applies, so the first
        // press closes the panel without quitting.
        BackKey::Way leave;
        leave.Response = Calls(exit, "Exit");
        b.Ways = {closePanel, leave};
    });
    panel.SetActive(true);
    PressBack();
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_FALSE(world->quitRequested);
    PressBack();
    EXPECT_TRUE(world->quitRequested);
}

TEST_F(ScreenControls, ThePausePanelStopsGameTimeAndGivesItBack) {
    Engine::GameObject& panel = Hidden("Pause Panel");
    PausePanel& pause = Add<PausePanel>("Pause", [&](PausePanel& p) { p.Panel = &panel; });
    // A speed other than the usual 1 shows that closing restores the remembered value and does not
    // simply reset it.
    world->time().gameSpeed = 0.5f;
    pause.Toggle();
    EXPECT_TRUE(panel.switchedOn());
    EXPECT_EQ(world->time().gameSpeed, 0);
    const double before = world->time().time();
    Frames(4);
    EXPECT_EQ(world->time().time(), before);
    pause.Open();  // already open: the time scale to give back stays 0.5
    pause.Toggle();
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_EQ(world->time().gameSpeed, 0.5f);
    // Leaving the scene with the panel open does not leave the next one frozen.
    pause.Open();
    // Destroying the pause object while it holds the game at speed 0 must also give back the 0.5
    // it remembered.
    world->Destroy(*pause.entity());
    Frames(1);
    EXPECT_EQ(world->time().gameSpeed, 0.5f);
}

TEST_F(ScreenControls, TheMenuViewTurnsRoundItsAxisKeepingItsDistanceAndLook) {
    Engine::GameObject& camera = world->CreateGameObject("Camera");
    // The offset from the centre is (10, 3, 0), so the camera circles the vertical axis at radius
    // 10 while its height stays 5. At 90 degrees a second, four frames of 0.25 s bring it to x = 0
    // and z = 10 or -10; the absolute value leaves the direction of turning open.
    camera.placement().SetPosition({10, 5, 0});
    SlowOrbit& orbit = camera.AddComponent<SlowOrbit>();
    orbit.Center = {0, 2, 0};
    orbit.DegreesPerSecond = 90;
    Frames(4);  // one second: a quarter turn
    const Engine::Vector3 at = camera.placement().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 5, 1e-4f);
    EXPECT_NEAR(std::abs(at.z), 10, 1e-4f);
    const Engine::Vector3 facing = camera.placement().forward();
    EXPECT_NEAR(std::abs(facing.x), 1, 1e-4f);  // +z turned a quarter round the vertical
}

TEST_F(ScreenControls, APictureFadesInEachTimeItIsShown) {
    Engine::GameObject& picture = Hidden("Picture");
    auto& group = picture.AddComponent<Engine::UI::CanvasGroup>();
    picture.AddComponent<FadeInOnEnable>().Seconds = 1;
    // The second pass starts from an alpha of 1 left by the first, so it proves that activation
    // sets it back to 0.
    for (int shown = 0; shown < 2; ++shown) {
        picture.SetActive(true);
        EXPECT_EQ(group.alpha, 0) << shown;
        Frames(1);
        EXPECT_FLOAT_EQ(group.alpha, 0.25f) << shown;
        // Five frames in all make 1.25 s for a fade of 1 s, so alpha must stop at 1.
        Frames(4);
        EXPECT_FLOAT_EQ(group.alpha, 1) << shown;
        picture.SetActive(false);
    }
}

}  // namespace
