/*
 * Supplies the steps that both item-use variants build on: checking a slot, changing and limiting
 * stats, and tracking the selected item. A use starts in BeginUse; if a receiver must be chosen,
 * Select remembers the item and ChosenItem later confirms that it is still in its slot.
 * ClearSelection ends the use. References are tested before use, so an unassigned stat, maximum or
 * event is skipped.
 */
#include "inventory/use/item_user.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace Quillfen::Player {

void ItemUser::DiscardItem(int Index) {
    if (Player::Inventory* bag = Inventory.Get()) bag->DiscardItemAt(Index);
}

// Index goes to the bag's GetItemFromID rather than to its slots, so a slot number does not belong
// here. A missing bag or item counts as having no condition.
bool ItemUser::CheckCondition(int Index) const {
    const Player::Inventory* bag = Inventory.Get();
    if (!bag) return false;
    const Engine::Ref<Player::Item> kind = bag->GetItemFromID(Index);
    return kind && kind->HaveCondition;
}

Player::Item* ItemUser::SlotItem(int index) const {
    Player::Inventory* bag = Inventory.Get();
    if (!bag) {
        Engine::Log::Error("Inventory is not set; no item can be used", this);
        return nullptr;
    }
    // The range tests come first, so HasItemAtIndex is not reached with a negative or too large
    // index.
    if (index < 0 || index >= bag->ItemSlotsUsed || !bag->HasItemAtIndex(index)) {
        Engine::Log::Error("slot " + std::to_string(index) + " is not in the bag (" +
                               std::to_string(bag->ItemSlotsUsed) + " slots); nothing is used",
                           this);
        return nullptr;
    }
    return bag->Item[static_cast<std::size_t>(index)].Get();
}

// ItemIndexUsed is written before the slot is checked, so it changes even when the use is refused
// and null is returned.
Player::Item* ItemUser::BeginUse(int index, const std::string& who) {
    ItemIndexUsed = index;
    Player::Item* item = SlotItem(index);
    if (item && item->HaveCondition) {
        Engine::Log::Error(who + "item conditions are not supported; '" + item->Name + "' cannot be used", this);
        return nullptr;
    }
    return item;
}

// Any receiver other than 1 reads as the mother, so callers must map their own codes to 0 or 1
// first.
Data::FloatVariable* ItemUser::ValueOf(StatKind kind, int receiver) const {
    const bool kid = receiver == 1;
    switch (kind) {
        case StatKind::Health: return (kid ? KidHealth : PlayerHealth).Get();
        case StatKind::Stamina: return (kid ? KidStamina : PlayerStamina).Get();
        case StatKind::Moral: return (kid ? KidMoral : PlayerMoral).Get();
    }
    return nullptr;
}

Data::FloatVariable* ItemUser::MaxOf(StatKind kind) const {
    switch (kind) {
        case StatKind::Health: return MaxHealth.Get();
        case StatKind::Stamina: return MaxStamina.Get();
        case StatKind::Moral: return MaxMoral.Get();
    }
    return nullptr;
}

float ItemUser::AmountOf(const Player::Item& item, StatKind kind) {
    switch (kind) {
        case StatKind::Health: return item.AddHealthAmount;
        case StatKind::Stamina: return item.AddStaminaAmount;
        case StatKind::Moral: return item.AddMoralAmount;
    }
    return 0;
}

// One positive amount is enough: 10, 0 and -5 feed, while 0, 0 and -5 do not.
bool ItemUser::Feeds(const Player::Item& item) {
    return item.AddHealthAmount > 0 || item.AddStaminaAmount > 0 || item.AddMoralAmount > 0;
}

void ItemUser::AddTo(StatKind kind, float amount, int receiver) const {
    if (Data::FloatVariable* value = ValueOf(kind, receiver)) value->Value += amount;
}

// With a maximum of 100, a value of 105 drops to 100 and one of 40 stays. There is no lower limit,
// and without a maximum nothing is limited.
void ItemUser::ClampToMax(StatKind kind) const {
    const Data::FloatVariable* max = MaxOf(kind);
    if (!max) return;
    for (int receiver : {0, 1})
        if (Data::FloatVariable* value = ValueOf(kind, receiver)) value->Value = std::min(value->Value, max->Value);
}

void ItemUser::ResetChoice() const {
    if (Data::FloatVariable* e = EnumPointer.Get()) e->Value = 0;
    if (Data::FloatVariable* taps = TapCount.Get()) taps->Value = 0;
}

// The index is set to -1 before the event, so listeners that redraw already find no slot selected.
void ItemUser::ClearSelection() const {
    if (Player::Inventory* bag = Inventory.Get()) bag->SelectedItemIndex = -1;
    if (Events::GameEvent* e = UpdateInventory.Get()) e->Raise();
}

Player::Item* ItemUser::ChosenItem() const {
    const Player::Inventory* bag = Inventory.Get();
    if (!bag || ItemIndexUsed < 0 || ItemIndexUsed >= bag->ItemSlotsUsed) return nullptr;
    Player::Item* now = bag->Item[static_cast<std::size_t>(ItemIndexUsed)].Get();
    // Compares the item objects themselves, so a different item that has moved into the slot gives
    // null, as does an emptied slot.
    return now && now == chosen.Get() ? now : nullptr;
}

// The index is not checked here, so it must come from a successful BeginUse. The item and the
// index are both stored before the event reaches listeners.
void ItemUser::Select(int index) {
    chosen = Inventory ? Inventory->Item[static_cast<std::size_t>(index)] : Engine::Ref<Player::Item>();
    if (Player::Inventory* bag = Inventory.Get()) bag->SelectedItemIndex = index;
    if (Events::GameEvent* e = UpdateInventory.Get()) e->Raise();
}

}  // namespace Quillfen::Player
