/*
 * Checks that a refill called by its registered name raises the mother's and the child's values to
 * the shared maximum of their kind.
 */
#include "survival/reset_stats.h"

#include <gtest/gtest.h>

#include "engine/reflect/argument.h"
#include "tests/survival/survival_fixture.h"

namespace {

using QuillfenTest::Value;

TEST(ResetStats, RefillsEveryValueToTheCurrentMaximumOfItsKind) {
    QuillfenTest::SurvivalWorld world;
    QuillfenTest::SurvivalValues values;
    // Three different maxima, all above the starting 10, so a value filled from the wrong kind's
    // maximum shows up.
    auto maxHealth = Value(100), maxMoral = Value(50), maxStamina = Value(80);
    // Setting Value alone leaves InitialValue at 50, so a result of 55 proves which one is read.
    maxMoral->Value = 55;  // the current value counts, not the initial one

    ResetStats& refill = world.Add<ResetStats>("Refill", [&](ResetStats& r) {
        values.AssignTo(r);
        r.MaxHealth = maxHealth;
        r.MaxMoral = maxMoral;
        r.MaxStamina = maxStamina;
    });
    const Engine::MethodInfo* method = QuillfenTest::SurvivalTypes().Find<ResetStats>()->FindMethod("ResetAllStats");
    ASSERT_NE(method, nullptr);
    method->invoke(refill, Engine::Argument{});

    EXPECT_EQ(values.PlayerHealth->Value, 100);
    EXPECT_EQ(values.KidHealth->Value, 100);
    EXPECT_EQ(values.PlayerMoral->Value, 55);
    EXPECT_EQ(values.KidMoral->Value, 55);
    EXPECT_EQ(values.PlayerStamina->Value, 80);
    EXPECT_EQ(values.KidStamina->Value, 80);
}

}  // namespace
