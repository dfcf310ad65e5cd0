/*
 * Checks the reset for a new game: the bag is emptied, six survival values return to their initial
 * values and the dominating string becomes "None". The method is looked up by name in the type
 * registry and invoked on the component, so its registration is tested along with its effect.
 */
#include "survival/reset_all_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/string_variable.h"
#include "engine/reflect/argument.h"
#include "tests/survival/survival_fixture.h"

namespace {

using QuillfenTest::Bag;
using QuillfenTest::Value;

TEST(ResetAllStats, EmptiesTheBagUnitByUnitAndPutsTheValuesBack) {
    QuillfenTest::SurvivalWorld world;
    Bag bag(100, 10, QuillfenTest::StandardKinds());
    // Three units in one entry and one in the other make four units, hence the four "update"
    // events expected below.
    bag.Fill({{6, 3}, {0, 1}});
    QuillfenTest::SurvivalValues values;
    // Six different initial values reveal a swapped pair. Only InitialValue changes here: the
    // current values stay at 10, or -2 for the two set below, so none matches its target before
    // the reset.
    values.PlayerHealth->InitialValue = 1;
    values.PlayerStamina->InitialValue = 2;
    values.PlayerMoral->InitialValue = 3;
    values.KidHealth->InitialValue = 4;
    values.KidStamina->InitialValue = 5;
    values.KidMoral->InitialValue = 6;
    for (auto* v : {&values.PlayerHealth, &values.KidMoral}) (*v)->Value = -2;
    auto dominating = std::make_shared<Quillfen::Data::StringVariable>();
    dominating->Value = "playful";

    ResetAllStats& reset = world.Add<ResetAllStats>("NewGame", [&](ResetAllStats& r) {
        r.Inventory = bag.inventory;
        r.PlayerHealthVariable = values.PlayerHealth;
        r.PlayerStaminaVariable = values.PlayerStamina;
        r.PlayerMoralVariable = values.PlayerMoral;
        r.KidHealthVariable = values.KidHealth;
        r.KidStaminaVariable = values.KidStamina;
        r.KidMoralVariable = values.KidMoral;
        r.Dominating = dominating;
    });

    // Reached through a wired response, by its registered name.
    const Engine::MethodInfo* method = QuillfenTest::SurvivalTypes().Find<ResetAllStats>()->FindMethod("ResetStatsFunction");
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(method, nullptr);
    method->invoke(reset, Engine::Argument{});

    EXPECT_TRUE(bag.Slots().empty());
    EXPECT_EQ(bag.inventory->ItemSlotsUsed, 0);
    EXPECT_FLOAT_EQ(bag.inventory->CurrentWeight, 0);
    EXPECT_EQ(bag.raised, std::vector<std::string>(4, "update"));  // one discard per unit
    EXPECT_EQ(values.PlayerHealth->Value, 1);
    EXPECT_EQ(values.PlayerStamina->Value, 2);
    EXPECT_EQ(values.PlayerMoral->Value, 3);
    EXPECT_EQ(values.KidHealth->Value, 4);
    EXPECT_EQ(values.KidStamina->Value, 5);
    EXPECT_EQ(values.KidMoral->Value, 6);
    EXPECT_EQ(dominating->Value, "None");
}

}  // namespace
