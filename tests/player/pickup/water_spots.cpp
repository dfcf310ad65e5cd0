// The drinking spot's cool-down and the water spot that restores stamina
// after the first visit.
#include "player/pickup/water_spots.h"

#include <gtest/gtest.h>

#include "core/events/game_event.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/inventory/item_world.h"

namespace {

using QuillfenTest::ItemWorld;

/// A trigger box at x = 10 the walker enters and leaves by teleporting.
Engine::GameObject& AddSpot(ItemWorld& w) {
    Engine::GameObject& spot = w.world.CreateGameObject("Spot");
    spot.placement().SetPosition({10, 0.5f, 10});
    auto& box = spot.AddComponent<Engine::Physics::BoxCollider>();
    box.size = {1, 1, 1};
    box.isTrigger = true;
    box.isStatic = true;
    return spot;
}

struct Visitor {
    explicit Visitor(ItemWorld& w) : w(w), body(w.world.CreateGameObject("Visitor")) {
        body.placement().SetPosition({-10, 0.5f, -10});
        body.AddComponent<Engine::Physics::SphereCollider>().radius = 0.3f;
    }
    /// Steps in, one frame, steps out, one frame.
    void Visit() {
        body.placement().SetPosition({10, 0.5f, 10});
        w.Frames(1);
        body.placement().SetPosition({-10, 0.5f, -10});
        w.Frames(1);
    }
    ItemWorld& w;
    Engine::GameObject& body;
};

TEST(DrinkWater, RaisesOnEntriesOnlyOnceTheCooldownHasPassed) {
    ItemWorld w;
    auto& drink = AddSpot(w).AddComponent<DrinkWater>();
    auto drank = std::make_shared<Quillfen::Events::GameEvent>();
    std::vector<std::string> raised;
    QuillfenTest::EventRecorder recorder(raised, "drink");
    drank->Listeners.push_back(&recorder);
    drink.DrinkWaterEvent = drank;
    drink.CooldownForDrinking = 10;
    Visitor v(w);
    w.Frames(400);  // 8 s
    v.Visit();
    EXPECT_TRUE(raised.empty()) << "8 s after creation is too early";
    w.Frames(100);  // past 10 s
    v.Visit();
    EXPECT_EQ(raised.size(), 1u);
    w.Frames(450);  // 9 s after the drink
    v.Visit();
    EXPECT_EQ(raised.size(), 1u);
    w.Frames(50);
    v.Visit();
    EXPECT_EQ(raised.size(), 2u);
}

TEST(WaterEncouter, TheFirstVisitGivesNothingLaterOnesAfterTheCooldownRestoreBoth) {
    ItemWorld w;
    auto& water = AddSpot(w).AddComponent<WaterEncouter>();
    auto mother = QuillfenTest::Value(40), kid = QuillfenTest::Value(30);
    water.PlayerStamina = mother;
    water.KidStamina = kid;
    water.PlayerStaminaGain = 15;
    water.KidStaminaGain = 90;  // no clamp: the drain's maximum is not this spot's business
    water.CooldownForDrinkingWater = 2;
    Visitor v(w);
    w.Frames(150);
    v.Visit();
    EXPECT_TRUE(water.haveVisited);
    EXPECT_FLOAT_EQ(mother->Value, 40);
    w.Frames(150);
    v.Visit();
    EXPECT_FLOAT_EQ(mother->Value, 55);
    EXPECT_FLOAT_EQ(kid->Value, 120);
    v.Visit();  // within the cool-down
    EXPECT_FLOAT_EQ(mother->Value, 55);
}

}  // namespace
