// Randomized encounter triggers sharing the record of this run's encounters, through Bullet's trigger volumes.
#include "encounters/randomized_event_trigger.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "tests/encounters/trigger_world.h"

using EncounterTest::TriggerWorld;
using Quillfen::Encounters::RandomizedEventTrigger;
using Quillfen::Encounters::TriggeredEncounters;
using EventRef = Engine::Ref<Quillfen::Events::GameEvent>;

namespace {

// Fixture for several triggers that share one record of met events. The names in raised, which the
// base class collects, show the order in which the events came.
struct Triggers : TriggerWorld {
    Triggers() : met(std::make_shared<TriggeredEncounters>()) {
        a = Event("A");
        b = Event("B");
        c = Event("C");
    }
    RandomizedEventTrigger& Trigger(std::vector<EventRef> events, Engine::Vector3 at = {0, 0, 0}) {
        Engine::GameObject& volume = world->CreateGameObject("Crossroads");
        volume.SetActive(false);
        volume.placement().SetPosition(at);
        auto& sphere = volume.AddComponent<Engine::Physics::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 2;
        auto& trigger = volume.AddComponent<RandomizedEventTrigger>();
        trigger.EncounterEvents = std::move(events);
        trigger.TriggeredEncounters = met;
        volume.SetActive(true);
        Frame();
        return trigger;
    }
    std::shared_ptr<TriggeredEncounters> met;
    std::shared_ptr<Quillfen::Events::GameEvent> a, b, c;
};

// Turns event references into names, so that failures print readably. An empty reference becomes
// an empty string.
std::vector<std::string> Names(const std::vector<EventRef>& events) {
    std::vector<std::string> out;
    for (const EventRef& e : events) out.push_back(e ? e->Name() : "");
    return out;
}

}  // namespace

TEST(RandomizedEventTrigger, WithOneEventMetItRaisesTheOtherWhicheverItDrawsFirst) {
    int drewTheMetOneFirst = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Triggers w;
        // The trigger draws from the world's random source, so each seed gives a repeatable order
        // of draws.
        w.world->random().Seed(seed);
        w.met->Encounters = {w.a};
        RandomizedEventTrigger& trigger = w.Trigger({w.a, w.b});
        trigger.TriggerEvent();
        EXPECT_EQ(w.raised, std::vector<std::string>{"B"});
        // The raised event is appended to the shared record, after A which was already there.
        EXPECT_EQ(Names(w.met->Encounters), (std::vector<std::string>{"A", "B"}));
        // either B came first (A still listed), or A was drawn, dropped, and then B raised
        const std::vector<std::string> left = Names(trigger.EncounterEvents);
        EXPECT_TRUE(left == (std::vector<std::string>{"A", "B"}) || left == std::vector<std::string>{"B"});
        // One event left means that A was drawn first and dropped. B stays listed after it is
        // raised, and only a later draw would drop it.
        drewTheMetOneFirst += left.size() == 1;
        EXPECT_TRUE(trigger.entity()->switchedOn());
        // the next entry finds both met: it drops them and switches itself off, raising nothing
        trigger.TriggerEvent();
        EXPECT_EQ(w.raised.size(), 1u);
        EXPECT_TRUE(trigger.EncounterEvents.empty());
        EXPECT_FALSE(trigger.entity()->switchedOn());
    }
    // Both orders have to turn up among the 24 seeds, otherwise one branch of the check above
    // would never have been exercised.
    EXPECT_GT(drewTheMetOneFirst, 0);
    EXPECT_LT(drewTheMetOneFirst, 24);
}

TEST(RandomizedEventTrigger, AllMetSwitchesItOffOnAnyCollidersFirstEntry) {
    Triggers w;
    w.met->Encounters = {w.a, w.b};
    // A is listed twice, so duplicates of a met event must be dropped as well.
    RandomizedEventTrigger& trigger = w.Trigger({w.a, w.b, w.a});
    Engine::GameObject& fox = w.Walker("");  // not the player: any collider sets it off
    w.StepIn(fox);
    EXPECT_TRUE(w.raised.empty());
    EXPECT_TRUE(trigger.EncounterEvents.empty());
    EXPECT_FALSE(trigger.entity()->switchedOn());
    w.StepOut(fox);
    w.StepIn(fox);
    EXPECT_TRUE(w.raised.empty());
}

TEST(RandomizedEventTrigger, TriggersSharingTheRecordRaiseEachEventOncePerRun) {
    Triggers w;
    RandomizedEventTrigger& first = w.Trigger({w.a, w.b, w.c});
    RandomizedEventTrigger& second = w.Trigger({w.c, w.b, w.a}, {10, 0, 0});
    Engine::GameObject& mother = w.Walker("Player");
    // Each round visits the first trigger, then the second. Round one raises two events and the
    // first trigger raises the third in round two, after which the second finds all three met and
    // switches off. The first does so in round three, and round four raises nothing.
    for (int i = 0; i < 4; ++i) {
        w.StepIn(mother);
        w.StepOut(mother);
        // StepIn only goes to the origin, so the move to the second trigger is made by hand, with
        // the same two frames.
        mother.placement().SetPosition({10, 0, 0});
        w.Frame();
        w.Frame();
        w.StepOut(mother);
    }
    std::vector<std::string> raised = w.raised;
    std::sort(raised.begin(), raised.end());
    EXPECT_EQ(raised, (std::vector<std::string>{"A", "B", "C"}));
    // The record must match the raised events in order too, which is why only a copy was sorted.
    EXPECT_EQ(Names(w.met->Encounters), w.raised);
    EXPECT_FALSE(first.entity()->switchedOn());
    EXPECT_FALSE(second.entity()->switchedOn());
}

TEST(TriggeredEncounters, IsEmptiedWhenLoaded) {
    Triggers w;
    w.met->Encounters = {w.a, w.b};
    // The record covers a single run, so loading clears whatever it held.
    w.met->OnAfterLoad();
    EXPECT_TRUE(w.met->Encounters.empty());
}
