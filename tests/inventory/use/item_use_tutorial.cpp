// The tutorial's item use: two receiver taps, sharing one unit half and half,
// and the tutorial steps taken after feeding.
#include "inventory/use/item_use_tutorial.h"

#include <gtest/gtest.h>

#include "inventory/taps/receiver_tap.h"
#include "engine/core/pointer_event_data.h"
#include "tests/inventory/item_world.h"

namespace {

using QuillfenTest::Slot;
using QuillfenTest::Value;

using QuillfenTest::StepGate;

// Joins an ItemUseTutorial to the mother's and the child's tap components through a shared tap
// count, receiver and state event. The taps write the first two, and the item use reads them in
// the next frame. The step gate and the recorder note what follows a feeding.
struct Tutorial {
    explicit Tutorial(QuillfenTest::ItemWorld& w) : w(w) {
        Engine::GameObject& holder = w.world.CreateGameObject("Tutorial Item Use");
        // Off until the fields are set. The same is done for the object with the tap components,
        // so both are enabled fully wired.
        holder.SetActive(false);
        use = &holder.AddComponent<Quillfen::Player::ItemUseTutorial>();
        gate = &holder.AddComponent<StepGate>();
        use->Inventory = w.bag.inventory;
        // Just the health variables of the two characters are set, not their stamina or moral, so
        // the items used here carry health amounts alone.
        use->PlayerHealth = mh; use->KidHealth = kh;
        use->MaxHealth = max; use->MaxStamina = max; use->MaxMoral = max;
        use->EnumPointer = receiver;
        use->TapCount = taps;
        use->ItemUseState = state;
        use->BothFedEvent = both;
        use->Continue = Engine::Ref<Engine::Component>(gate);
        // The step reported when one character is fed; feeding both reports the following one, 5.
        use->RaiseEventInt = 4;
        both->Listeners.push_back(&bothRecorder);
        Engine::GameObject& motherObject = w.world.CreateGameObject("Mother taps");
        motherObject.SetActive(false);
        mother = &motherObject.AddComponent<Quillfen::Player::PlayerItemRaycast>();
        kid = &motherObject.AddComponent<Quillfen::Player::KidItemRaycast>();
        for (Quillfen::Player::ReceiverTap* t : {static_cast<Quillfen::Player::ReceiverTap*>(mother),
                                                  static_cast<Quillfen::Player::ReceiverTap*>(kid)}) {
            t->TapCount = taps;
            t->EnumPointer = receiver;
            t->ItemUseState = state;
        }
        motherObject.SetActive(true);
        holder.SetActive(true);
        w.bag.kinds[0]->AddHealthAmount = 10;
        w.bag.kinds[0]->IsOneTimeUse = true;
        w.bag.kinds[0]->IsSplitable = true;
    }
    // The mother reacts to a completed click and the child to the press itself, hence the
    // different handlers.
    void TapMother() {
        Engine::PointerEventData e;
        mother->OnPointerClick(e);
    }
    void TapKid() {
        Engine::PointerEventData e;
        kid->OnPointerDown(e);
    }

    QuillfenTest::ItemWorld& w;
    Quillfen::Player::ItemUseTutorial* use = nullptr;
    StepGate* gate = nullptr;
    Quillfen::Player::PlayerItemRaycast* mother = nullptr;
    Quillfen::Player::KidItemRaycast* kid = nullptr;
    std::shared_ptr<Quillfen::Data::FloatVariable> mh = Value(50), kh = Value(50), max = Value(100),
                                                   receiver = Value(0), taps = Value(0);
    std::shared_ptr<Quillfen::Events::GameEvent> state = std::make_shared<Quillfen::Events::GameEvent>(),
                                                 both = std::make_shared<Quillfen::Events::GameEvent>();
    // Must stand before bothRecorder, whose initializer uses it.
    std::vector<std::string> raised;
    QuillfenTest::EventRecorder bothRecorder{raised, "both fed"};
};

TEST(ItemUseTutorial, TwoTapsChooseTheMotherBothOrTheChild) {
    struct Case {
        const char* taps;  ///< 'm' a tap on the mother, 'k' on the child.
        float mother, child;
        int step;
        bool both;
    };
    // Kind 0 gives 10 health. Two taps on one character give it all, 50 + 10 = 60; one tap on each
    // gives 5 and 5, so both reach 55, in whichever order they were tapped.
    for (const Case c : {Case{"mm", 60, 50, 4, false}, Case{"mk", 55, 55, 5, true}, Case{"km", 55, 55, 5, true},
                         Case{"kk", 50, 60, 4, false}}) {
        QuillfenTest::ItemWorld w;
        Tutorial t(w);
        w.bag.Fill({{0, 2}});
        t.use->UseItem(0);
        EXPECT_TRUE(t.kid->UseItemActive);
        for (const char* p = c.taps; *p; ++p) {
            if (*p == 'm') t.TapMother(); else t.TapKid();
            // True for the first tap alone: the frame and the check below run between the two
            // taps, while the second is handled after the loop.
            if (p != c.taps) continue;
            w.Frames(1);
            EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 2}})) << c.taps << ": one tap chooses nothing";
        }
        w.Frames(1);
        EXPECT_FLOAT_EQ(t.mh->Value, c.mother) << c.taps;
        EXPECT_FLOAT_EQ(t.kh->Value, c.child) << c.taps;
        // Exactly one step per feeding, and one unit used from the stack of two even when it was
        // shared.
        EXPECT_EQ(t.gate->steps, std::vector<int>{c.step}) << c.taps;
        EXPECT_EQ(!t.raised.empty(), c.both) << c.taps;
        EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}})) << c.taps;
        EXPECT_FALSE(t.kid->UseItemActive) << c.taps << ": the end of the choice switches the taps off";
    }
}

TEST(ItemUseTutorial, AGroundTapCancelsAndOutsideAChoiceLeavesTheTapsOff) {
    QuillfenTest::ItemWorld w;
    Tutorial t(w);
    w.bag.Fill({{0, 1}});
    // The tap components get one state event and no separate stop event. This part checks that a
    // ground tap with no open choice does not switch them on. The values are written by hand
    // because the fixture has no component for the ground.
    t.taps->Value = 2;  // a ground tap with nothing selected
    t.receiver->Value = 3;
    w.Frames(1);
    EXPECT_FALSE(t.kid->UseItemActive);
    EXPECT_FALSE(t.mother->UseItemActive);
    t.use->UseItem(0);
    EXPECT_TRUE(t.kid->UseItemActive);
    t.taps->Value = 2;
    t.receiver->Value = 3;
    w.Frames(1);
    EXPECT_FALSE(t.kid->UseItemActive);
    EXPECT_FLOAT_EQ(t.mh->Value, 50);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_TRUE(t.gate->steps.empty());
}

TEST(ItemUseTutorial, AKeptItemIsAppliedToTheMotherAndStays) {
    QuillfenTest::ItemWorld w;
    Tutorial t(w);
    w.bag.Fill({{1, 1}});
    // The fixture sets the one-time and sharing flags on kind 0 alone. This item is applied within
    // UseItem, with no tap and no frame: 50 + 70 = 120, cut to 100. The step is 4, as for any
    // single receiver.
    w.bag.kinds[1]->AddHealthAmount = 70;
    t.use->UseItem(0);
    EXPECT_FLOAT_EQ(t.mh->Value, 100) << "clamped at the maximum";
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 1}}));
    EXPECT_EQ(t.gate->steps, std::vector<int>{4});
}

}  // namespace
