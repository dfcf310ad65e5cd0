// The receiver taps: the toggling pointer components, the flag-following
// event components and the ground's cancel.
#include "inventory/taps/add_to_variable.h"
#include "inventory/taps/receiver_tap.h"

#include <gtest/gtest.h>

#include "engine/core/pointer_event_data.h"
#include "tests/inventory/item_world.h"

namespace {

using QuillfenTest::Value;

struct Values {
    // Shared by the components under test, so taps from different components add up in one count,
    // and receiver holds the number of whichever wrote last.
    std::shared_ptr<Quillfen::Data::FloatVariable> taps = Value(0), receiver = Value(0);
    std::shared_ptr<Quillfen::Events::GameEvent> state = std::make_shared<Quillfen::Events::GameEvent>();
};

// Adds the component to an inactive object and activates it only once the fields are set, so that
// it can start listening to ItemUseState with the event already assigned.
template <class Tap>
Tap& AddTap(Engine::World& world, Values& v) {
    Engine::GameObject& who = world.CreateGameObject("Receiver");
    who.SetActive(false);
    auto& tap = who.AddComponent<Tap>();
    tap.TapCount = v.taps;
    tap.EnumPointer = v.receiver;
    tap.ItemUseState = v.state;
    who.SetActive(true);
    return tap;
}

TEST(ReceiverTaps, CountOnlyWhileTheItemUseStateIsToggledOn) {
    QuillfenTest::ItemWorld w;
    Values v;
    auto& kid = AddTap<Quillfen::Player::KidItemRaycast>(w.world, v);
    // The steps run in order on one component and one set of values, so the expectations are
    // running totals. The third step still expects 1 and 1 because the second raise switched the
    // component off and its press adds nothing.
    struct Step {
        int stateRaises;  ///< ItemUseState raises before the tap.
        float taps, receiver;  ///< Expected afterwards.
        bool used;             ///< The press was taken.
    };
    // off, then on after one raise, then off again after the second
    for (const Step s : {Step{0, 0, 0, false}, Step{1, 1, 1, true}, Step{1, 1, 1, false}}) {
        for (int i = 0; i < s.stateRaises; ++i) v.state->Raise();
        // A fresh event for each step: one already marked used would be ignored whatever the
        // toggle says.
        Engine::PointerEventData press;
        kid.OnPointerDown(press);
        EXPECT_EQ(v.taps->Value, s.taps);
        EXPECT_EQ(v.receiver->Value, s.receiver);
        EXPECT_EQ(press.used, s.used);
    }
}

TEST(ReceiverTaps, TheMotherCountsATapTheChildATapAndAReceiverAndUsedEventsAreIgnored) {
    QuillfenTest::ItemWorld w;
    Values v;
    auto& mother = AddTap<Quillfen::Player::PlayerItemRaycast>(w.world, v);
    auto& kid = AddTap<Quillfen::Player::KidItemRaycast>(w.world, v);
    // Both components listen to the same event, so a single raise toggles the two together; a
    // second raise would switch both off again.
    v.state->Raise();  // both on
    Engine::PointerEventData click;
    // The same event object goes through both handlers, and together they may add only one.
    mother.OnPointerDown(click);  // a tap's press and then its click count once
    mother.OnPointerClick(click);
    EXPECT_TRUE(click.used);
    EXPECT_EQ(v.taps->Value, 1);
    EXPECT_EQ(v.receiver->Value, 0);
    Engine::PointerEventData press;
    // The child's press raises the shared count from 1 to 2 and changes the receiver from 0 to 1.
    // The mother's 0 is also the starting value, so this is the step that shows the receiver being
    // written.
    kid.OnPointerDown(press);
    EXPECT_EQ(v.taps->Value, 2);
    EXPECT_EQ(v.receiver->Value, 1);
    Engine::PointerEventData used;
    // Marked used beforehand, so neither handler may touch the values; they have to stay at 2 and
    // 1.
    used.used = true;
    mother.OnPointerClick(used);
    kid.OnPointerDown(used);
    EXPECT_EQ(v.taps->Value, 2);
    EXPECT_EQ(v.receiver->Value, 1);
}

// With the flag on, the mother's event and the child's event each add one tap, giving 2, and the
// child's also sets the receiver to 1. With it off, the same two raises leave both values at 0.
// Each pass builds its own world and values, so nothing carries over.
TEST(ReceiverTaps, EventTapsFollowTheIsUsingFlag) {
    for (bool using_ : {false, true}) {
        QuillfenTest::ItemWorld w;
        Values v;
        auto flag = std::make_shared<Quillfen::Player::IsUsingItem>();
        flag->IsUsingItemBool = using_;
        auto playerClicked = std::make_shared<Quillfen::Events::GameEvent>();
        auto kidClicked = std::make_shared<Quillfen::Events::GameEvent>();
        Engine::GameObject& holder = w.world.CreateGameObject("Taps");
        holder.SetActive(false);
        auto& mother = holder.AddComponent<Quillfen::Player::AddToPlayerVariable>();
        mother.TapCount = v.taps;
        mother.IsUsing = flag;
        mother.PlayerClicked = playerClicked;
        auto& kid = holder.AddComponent<Quillfen::Player::AddToKidVariable>();
        kid.TapCount = v.taps;
        kid.Enum = v.receiver;
        kid.IsUsing = flag;
        kid.KidClicked = kidClicked;
        holder.SetActive(true);
        playerClicked->Raise();
        kidClicked->Raise();
        EXPECT_EQ(v.taps->Value, using_ ? 2 : 0);
        EXPECT_EQ(v.receiver->Value, using_ ? 1 : 0);
    }
}

TEST(ReceiverTaps, EveryGroundEventCancelsEvenOutsideTheItemUseStateAndOnlyWhileActive) {
    QuillfenTest::ItemWorld w;
    Values v;
    // Three separate events wired to three fields, so the loop below proves that each one cancels
    // by itself.
    std::shared_ptr<Quillfen::Events::GameEvent> events[3] = {std::make_shared<Quillfen::Events::GameEvent>(),
                                                              std::make_shared<Quillfen::Events::GameEvent>(),
                                                              std::make_shared<Quillfen::Events::GameEvent>()};
    Engine::GameObject& ground = w.world.CreateGameObject("Ground taps");
    ground.SetActive(false);
    auto& cancel = ground.AddComponent<AddToGroundVariable>();
    cancel.TapCount = v.taps;
    cancel.Enum = v.receiver;
    cancel.GroundClicked = events[0];
    cancel.PointerUp = events[1];
    cancel.PointerDown = events[2];
    ground.SetActive(true);
    for (auto& e : events) {
        // Reset before every raise, so that one event's result cannot stand in for the next.
        // Starting from 0.5, adding a whole number could never reach 2, so the count must be
        // overwritten, not increased.
        v.taps->Value = 0.5f;
        v.receiver->Value = 1;
        e->Raise();
        EXPECT_EQ(v.taps->Value, 2);
        EXPECT_EQ(v.receiver->Value, 3);
    }
    ground.SetActive(false);
    // Cleared so that a cancel still getting through would show up as a 2 in the last check.
    v.taps->Value = 0;
    for (auto& e : events) {
        e->Raise();
        // An empty list means that deactivating removed the component from the event, rather than
        // leaving it there to ignore the call.
        EXPECT_EQ(e->Listeners.size(), 0u);
    }
    EXPECT_EQ(v.taps->Value, 0);
}

}  // namespace
