// Using items in the game: consumables at once, shareable ones after a
// receiver tap, the upper clamp only, the fed and changed events.
#include "inventory/use/item_use.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/inventory/item_world.h"

namespace {

using QuillfenTest::Slot;
using QuillfenTest::Value;

/// An ItemUse over the world's bag with every event recorded by name.
struct Use {
    // All six stats start at 50. Health, stamina and moral share one maximum object of 100, so
    // changing max moves the limit for all three at once.
    explicit Use(QuillfenTest::ItemWorld& w) : w(w) {
        Engine::GameObject& holder = w.world.CreateGameObject("Item Use");
        use = &holder.AddComponent<Quillfen::Player::ItemUse>();
        use->Inventory = w.bag.inventory;
        use->PlayerHealth = mh; use->PlayerStamina = ms; use->PlayerMoral = mm;
        use->KidHealth = kh; use->KidStamina = ks; use->KidMoral = km;
        use->MaxHealth = max; use->MaxStamina = max; use->MaxMoral = max;
        use->IsUsingItem = flag;
        use->EnumPointer = receiver;
        use->TapCount = taps;
        Wire(use->UpdateInventory, "update");
        Wire(use->ItemUseState, "state");
        Wire(use->StopItemUseState, "stop");
        Wire(use->PlayerFedEvent, "player fed");
        Wire(use->KidFedEvent, "kid fed");
        Wire(use->PlayerStatsHealthChanged, "player health");
        Wire(use->PlayerStatsStaminaChanged, "player stamina");
        Wire(use->PlayerStatsMoraleChanged, "player moral");
        Wire(use->KidStatsHealthChanged, "kid health");
        Wire(use->KidStatsStaminaChanged, "kid stamina");
        Wire(use->KidStatsMoraleChanged, "kid moral");
    }
    // Puts a new event into the field and attaches a recorder that notes the label in raised. The
    // listener list holds a plain pointer, so the recorder is kept on the heap, where its address
    // stays the same while the recorders vector grows.
    void Wire(Engine::Ref<Quillfen::Events::GameEvent>& field, const char* label) {
        auto e = std::make_shared<Quillfen::Events::GameEvent>();
        recorders.push_back(std::make_unique<QuillfenTest::EventRecorder>(raised, label));
        e->Listeners.push_back(recorders.back().get());
        events.push_back(e);
        field = e;
    }
    /// Kind `kind` with these amounts.
    void Amounts(int kind, float health, float stamina, float moral, bool oneTime = true, bool split = false) {
        // Changes the kind itself, not a slot, so each stack of this kind is affected. With the
        // default flags the item is used up at once and not shared.
        auto& k = *w.bag.kinds[static_cast<std::size_t>(kind)];
        k.AddHealthAmount = health;
        k.AddStaminaAmount = stamina;
        k.AddMoralAmount = moral;
        k.IsOneTimeUse = oneTime;
        k.IsSplitable = split;
    }
    // True if the event was raised at least once; neither order nor repetition is told. A label
    // that Wire was never given yields false, so a misspelt one would let an EXPECT_FALSE pass
    // unnoticed.
    bool Raised(const std::string& label) const { return std::count(raised.begin(), raised.end(), label) > 0; }

    QuillfenTest::ItemWorld& w;
    Quillfen::Player::ItemUse* use = nullptr;
    std::shared_ptr<Quillfen::Data::FloatVariable> mh = Value(50), ms = Value(50), mm = Value(50), kh = Value(50),
                                                   ks = Value(50), km = Value(50), max = Value(100),
                                                   receiver = Value(0), taps = Value(0);
    std::shared_ptr<Quillfen::Player::IsUsingItem> flag = std::make_shared<Quillfen::Player::IsUsingItem>();
    std::vector<std::shared_ptr<Quillfen::Events::GameEvent>> events;
    std::vector<std::unique_ptr<QuillfenTest::EventRecorder>> recorders;
    std::vector<std::string> raised;
};

TEST(ItemUse, AConsumableFeedsTheMotherAtOnceAndUsesOneUnit) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 2}});
    u.Amounts(0, 10, 0, 0);
    // 95 + 10 would be 105, so the expected 100 shows the clamp at work.
    u.mh->Value = 95;
    u.use->UseItem(0);
    EXPECT_FLOAT_EQ(u.mh->Value, 100);
    EXPECT_TRUE(u.Raised("player health"));
    EXPECT_TRUE(u.Raised("player fed"));
    EXPECT_FALSE(u.Raised("player stamina")) << "a zero amount changes nothing";
    EXPECT_FALSE(u.Raised("state"));
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_EQ(w.bag.inventory->SelectedItemIndex, -1);
}

TEST(ItemUse, AShareableItemWaitsForTheTapOnTheChild) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    // Kind 0 lies in slot 1 here, which shows that UseItem takes a slot index and not a kind.
    w.bag.Fill({{1, 1}, {0, 2}});
    u.Amounts(0, 0, 8, 12, true, true);
    u.use->UseItem(1);
    EXPECT_EQ(w.bag.inventory->SelectedItemIndex, 1);
    EXPECT_TRUE(u.flag->IsUsingItemBool);
    EXPECT_TRUE(u.Raised("state"));
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 1}, {0, 2}})) << "nothing used before the tap";
    // The open choice is looked at once per frame; with the tap count still 0, two frames pass
    // without an effect.
    w.Frames(2);
    EXPECT_FLOAT_EQ(u.ks->Value, 50) << "no tap, no receiver";
    u.taps->Value = 1;  // a tap on the child
    u.receiver->Value = 1;
    w.Frames(1);
    // The child gets the full amounts, 50 + 8 = 58 and 50 + 12 = 62, while the mother's stamina
    // stays at 50.
    EXPECT_FLOAT_EQ(u.ks->Value, 58);
    EXPECT_FLOAT_EQ(u.km->Value, 62);
    EXPECT_FLOAT_EQ(u.ms->Value, 50);
    EXPECT_TRUE(u.Raised("kid fed"));
    EXPECT_FALSE(u.Raised("player fed"));
    EXPECT_TRUE(u.Raised("stop"));
    EXPECT_FALSE(u.flag->IsUsingItemBool);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 1}, {0, 1}}));
    EXPECT_EQ(w.bag.inventory->SelectedItemIndex, -1);
    // Count and receiver go back to 0, so the next choice does not begin with an old tap.
    EXPECT_EQ(u.taps->Value, 0);
    EXPECT_EQ(u.receiver->Value, 0);
}

TEST(ItemUse, AGroundTapCancelsAndTheUnitStays) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}});
    u.Amounts(0, 10, 10, 10, true, true);
    u.use->UseItem(0);
    // Receiver 3 stands for the ground. The choice ends as it does after feeding, with flag,
    // selection and tap count reset, but no stat changes and the unit is kept.
    u.taps->Value = 2;
    u.receiver->Value = 3;
    w.Frames(1);
    EXPECT_FLOAT_EQ(u.mh->Value, 50);
    EXPECT_FLOAT_EQ(u.kh->Value, 50);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_FALSE(u.flag->IsUsingItemBool);
    EXPECT_EQ(w.bag.inventory->SelectedItemIndex, -1);
    EXPECT_EQ(u.taps->Value, 0);
}

TEST(ItemUse, NothingPositiveFeedsNobodyAndNegativeAmountsGoBelowZero) {
    struct Case {
        float health, stamina, moral;
        float motherHealthAfter;
    };
    // Health starts at 5, so the cases end at 5, 5 - 20 = -15 and 5 - 3 = 2: there is no clamp at
    // zero. The health event comes just when the amount is not 0, the fed event needs a positive
    // amount, and the unit is used up in each case.
    for (const Case c : {Case{0, 0, 0, 5}, Case{-20, 0, 0, -15}, Case{-3, -1, 0, 2}}) {
        QuillfenTest::ItemWorld w;
        Use u(w);
        w.bag.Fill({{2, 1}});
        u.Amounts(2, c.health, c.stamina, c.moral);
        u.mh->Value = 5;
        u.use->UseItem(0);
        EXPECT_FLOAT_EQ(u.mh->Value, c.motherHealthAfter);
        EXPECT_FALSE(u.Raised("player fed"));
        EXPECT_EQ(u.Raised("player health"), c.health != 0);
        EXPECT_TRUE(w.bag.Slots().empty());
    }
}

TEST(ItemUse, TheClampTakesBothCharactersToTheMaximumInTheSameStep) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}});
    u.Amounts(0, 10, 0, 0);
    u.mh->Value = 95;
    // The item is for the mother alone, yet the child's 130 drops to 100, because the clamp runs
    // over both characters whenever an item is applied.
    u.kh->Value = 130;  // above the maximum from elsewhere
    u.use->UseItem(0);
    EXPECT_FLOAT_EQ(u.mh->Value, 100);
    EXPECT_FLOAT_EQ(u.kh->Value, 100);
}

TEST(ItemUse, AConditionalItemIsRefusedWithAnErrorAndNothingChanges) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}, {3, 1}});
    w.bag.kinds[3]->HaveCondition = true;
    w.bag.kinds[3]->Name = "Locked box";
    u.Amounts(3, 10, 10, 10);
    // A selection is set beforehand, so that a kept one (0) can be told from a cleared one (-1).
    w.bag.inventory->SelectedItemIndex = 0;
    u.use->UseItem(1);
    EXPECT_TRUE(w.log.Contains(Engine::LogLevel::Error, "item conditions are not supported"));
    EXPECT_TRUE(w.log.Contains(Engine::LogLevel::Error, "Locked box"));
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}, {3, 1}}));
    EXPECT_EQ(w.bag.inventory->SelectedItemIndex, 0) << "the selection is kept";
    EXPECT_TRUE(u.raised.empty());
    // The argument is a kind, not a slot: this bag has just slots 0 and 1, and the condition
    // belongs to kind 3.
    EXPECT_TRUE(u.use->CheckCondition(3));
    EXPECT_FALSE(u.use->CheckCondition(0));
    EXPECT_FALSE(u.use->HaveCombinationRecipe());
}

TEST(ItemUse, ASlotThatWentDuringTheChoiceIsUsedByNobody) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}});
    u.Amounts(0, 10, 0, 0, true, true);
    u.use->UseItem(0);
    // The selected slot no longer exists when the tap arrives. The choice must close all the same,
    // or the flag and the tap count would stay set.
    w.bag.inventory->DiscardItemAt(0);  // dropped while the choice was open
    u.taps->Value = 1;
    w.Frames(1);
    EXPECT_FLOAT_EQ(u.mh->Value, 50);
    EXPECT_FALSE(u.flag->IsUsingItemBool);
    EXPECT_EQ(u.taps->Value, 0);
}

TEST(ItemUse, ASlotThatHoldsAnotherKindAfterADropIsUsedByNobody) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}, {1, 1}});
    u.Amounts(0, 10, 0, 0, true, true);
    // Differs from kind 0's amount, so using the wrong item would show: 80 for this kind, 60 for
    // the one first chosen.
    u.Amounts(1, 30, 0, 0, true, true);
    u.use->UseItem(0);
    w.bag.inventory->DiscardItemAt(0);  // the apple moves into slot 0
    u.taps->Value = 1;
    w.Frames(1);
    EXPECT_FLOAT_EQ(u.mh->Value, 50);
    // Index 0 is valid again but now holds kind 1, so a range check alone would not catch the
    // change; the kind has to match as well.
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{1, 1}}));
    EXPECT_FALSE(u.flag->IsUsingItemBool);
}

TEST(ItemUse, AKeptItemHasNoEffect) {
    QuillfenTest::ItemWorld w;
    Use u(w);
    w.bag.Fill({{0, 1}});
    // Every amount is positive, so the unchanged health comes from the one-time flag being off.
    // The update event is raised even so.
    u.Amounts(0, 10, 10, 10, false);
    u.use->UseItem(0);
    EXPECT_FLOAT_EQ(u.mh->Value, 50);
    EXPECT_EQ(w.bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_TRUE(u.Raised("update"));
}

}  // namespace
