/*
 * Checks that the death event switches on the death screen while the component is enabled. The
 * first test raises the event by hand with the component disabled and then enabled; the second
 * lets draining health raise it, so the whole chain from value to screen is covered.
 */
#include "survival/player_dies.h"

#include <gtest/gtest.h>

#include "survival/deplete_over_time.h"
#include "tests/survival/survival_fixture.h"

namespace {

TEST(PlayerDies, ShowsTheDeathScreenOnlyWhileListening) {
    QuillfenTest::SurvivalWorld world;
    auto die = std::make_shared<Quillfen::Events::GameEvent>();
    Engine::GameObject& screen = world.world.CreateGameObject("DieScreen");
    screen.SetActive(false);
    PlayerDies& dies = world.Add<PlayerDies>("Death", [&](PlayerDies& p) {
        p.DieEvent = die;
        p.DieScreen = Engine::Ref<Engine::GameObject>(&screen);
    });

    dies.SetEnabled(false);
    die->Raise();
    EXPECT_FALSE(screen.switchedOn());
    // Disabling must remove the listener itself, not just ignore the event.
    EXPECT_TRUE(die->Listeners.empty());

    dies.SetEnabled(true);
    die->Raise();
    EXPECT_TRUE(screen.switchedOn());
}

TEST(PlayerDies, ADrainedHealthEndsTheWalkOnTheDeathScreen) {
    QuillfenTest::SurvivalWorld world;
    QuillfenTest::SurvivalValues values;
    values.PlayerStamina->Value = 0;
    values.PlayerHealth->Value = 1;
    auto die = std::make_shared<Quillfen::Events::GameEvent>();
    Engine::GameObject& screen = world.world.CreateGameObject("DieScreen");
    screen.SetActive(false);
    world.Add<PlayerDies>("Death", [&](PlayerDies& p) {
        p.DieEvent = die;
        p.DieScreen = Engine::Ref<Engine::GameObject>(&screen);
    });
    world.Add<Quillfen::UI::DepleteOverTime>("Stats", [&](Quillfen::UI::DepleteOverTime& d) {
        values.AssignTo(d);
        d.DieEvent = die;
        d.PlayerLoseHealthPerSec.Constant = 1;
    });

    // After the cool-down, each frame takes 1 x 0.25 of health. Three frames leave 0.25, so the
    // screen must still be hidden; the fourth brings health to 0 and raises the event.
    world.Frames(QuillfenTest::kCoolDownFrames + 3);
    EXPECT_FALSE(screen.switchedOn());
    world.Frames(1);  // four draining frames of a quarter second take the last unit of health
    EXPECT_TRUE(screen.switchedOn());
    EXPECT_FLOAT_EQ(values.PlayerHealth->Value, 0);
}

}  // namespace
