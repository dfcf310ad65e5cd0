/*
 * Applies an item's stat amounts to the mother or the child and then takes the used unit out of
 * the bag. UseItem finishes a plain consumable within the call; for a shareable one it only
 * selects the slot, and OnFrame completes the use from the tap count and the receiver. Both paths
 * meet in UseConsumable, which looks the item up again by slot number and so has to run before
 * DiscardItem.
 */
#include "inventory/use/item_use.h"

#include <cmath>

#include "inventory/use/describe_item_user.h"

namespace Quillfen::Player {

namespace {

void RaiseIfSet(const Engine::Ref<Events::GameEvent>& event) {
    if (Events::GameEvent* e = event.Get()) e->Raise();
}

}  // namespace

void ItemUse::UseItem(int index) {
    Player::Item* item = BeginUse(index, "ItemUse: ");
    if (!item) return;  // the selection stays as it was
    if (item->IsOneTimeUse) {
        if (item->IsSplitable) {
            Select(index);
            ItemSelected();
            return;
        }
        UseConsumable(index, 0);
        DiscardItem(index);
    }
    // An item that is not for one-time use gets here with no stat changed and nothing discarded.
    ClearSelection();
}

void ItemUse::ItemSelected() {
    RaiseIfSet(ItemUseState);
    if (Player::IsUsingItem* flag = IsUsingItem.Get()) flag->IsUsingItemBool = true;
}

void ItemUse::ItemDeselected() {
    RaiseIfSet(StopItemUseState);
    if (Player::IsUsingItem* flag = IsUsingItem.Get()) flag->IsUsingItemBool = false;
}

void ItemUse::OnFrame() {
    const Data::FloatVariable* taps = TapCount.Get();
    const Data::FloatVariable* receiver = EnumPointer.Get();
    if (!taps || !receiver || taps->Value < 1) return;
    if (receiver->Value >= 2) {
        // Brings the tap count back to 0; otherwise the same tap would be handled again in the
        // next frame.
        ResetChoice();
        ItemDeselected();
    } else {
        const int who = static_cast<int>(std::lround(receiver->Value));
        // A slot that no longer holds the chosen kind is used by nobody.
        if (const Player::Item* item = ChosenItem()) {
            // Copied first, so that the item is not read again after UseConsumable has raised its
            // events.
            const bool oneTime = item->IsOneTimeUse;
            UseConsumable(ItemIndexUsed, who);
            if (oneTime) DiscardItem(ItemIndexUsed);
        }
        ItemDeselected();
        ResetChoice();
    }
    ClearSelection();
}

void ItemUse::UseConsumable(int itemIndex, int index) {
    if (index != 0 && index != 1) return;
    const Player::Item* item = SlotItem(itemIndex);
    if (!item) return;
    Add(StatKind::Health, item->AddHealthAmount, index);
    Add(StatKind::Stamina, item->AddStaminaAmount, index);
    Add(StatKind::Moral, item->AddMoralAmount, index);
    // One fed event per use, however many stats changed: +10 health with -5 stamina raises two
    // change events and one fed event. An item with no positive amount raises no fed event.
    if (Feeds(*item)) RaiseIfSet(index == 0 ? PlayerFedEvent : KidFedEvent);
}

void ItemUse::Add(StatKind kind, float amount, int character) {
    if (amount == 0) return;
    AddTo(kind, amount, character);
    const bool kid = character == 1;
    switch (kind) {
        case StatKind::Health: RaiseIfSet(kid ? KidStatsHealthChanged : PlayerStatsHealthChanged); break;
        case StatKind::Stamina: RaiseIfSet(kid ? KidStatsStaminaChanged : PlayerStatsStaminaChanged); break;
        case StatKind::Moral: RaiseIfSet(kid ? KidStatsMoraleChanged : PlayerStatsMoraleChanged); break;
    }
    // With a maximum of 100, 95 + 10 stands at 105 when the change event is raised and at 100
    // after this line.
    ClampToMax(kind);
}

void ItemUse::Describe(Engine::TypeBuilder<ItemUse>& t) {
    DescribeShared(t);
    t.Field("StopItemUseState", &ItemUse::StopItemUseState);
    t.Field("IsUsingItem", &ItemUse::IsUsingItem);
    t.Field("KidStatsHealthChanged", &ItemUse::KidStatsHealthChanged);
    t.Field("KidStatsMoraleChanged", &ItemUse::KidStatsMoraleChanged);
    t.Field("KidStatsStaminaChanged", &ItemUse::KidStatsStaminaChanged);
    t.Field("PlayerStatsHealthChanged", &ItemUse::PlayerStatsHealthChanged);
    t.Field("PlayerStatsMoraleChanged", &ItemUse::PlayerStatsMoraleChanged);
    t.Field("PlayerStatsStaminaChanged", &ItemUse::PlayerStatsStaminaChanged);
}

}  // namespace Quillfen::Player
