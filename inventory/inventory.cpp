/*
 * Keeps the bag's slots in two parallel lists, Item and ItemCount, beside running totals of weight
 * and used slots. Additions look up the kind in the master list, pass the weight, slot and stack
 * limits in that order, and only then touch the lists and totals together. Discards undo the same
 * bookkeeping one unit at a time. Saving writes only kind numbers and counts; loading replays them
 * through AddItem, so the totals are rebuilt rather than read back.
 */
#include "inventory/inventory.h"

#include <algorithm>
#include <string>

#include "core/events/game_event.h"
#include "core/save/storable_collection.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void Inventory::OnAfterLoad() {
    // Item and ItemCount are described fields, so an asset file can fill them; they are emptied
    // here because the contents come from the save store through Load.
    Item.clear();
    ItemCount.clear();
    if (Quillfen::SaveManager* store = SaveManager.Get())
        store->Register(*this);
    else
        Engine::Log::Warning(path() + ": field 'SaveManager' is not set; the bag is not saved", this);
}

// With three kinds, numbers 0 to 2 are in range. An entry in range whose reference is empty falls
// through to the same error and null, so callers need just one null test.
Player::Item* Inventory::KindAt(int itemID) const {
    const ItemList* list = AllItems.Get();
    const std::size_t kinds = list ? list->AllItems.size() : 0;
    if (itemID >= 0 && static_cast<std::size_t>(itemID) < kinds)
        if (Player::Item* kind = list->AllItems[itemID].Get()) return kind;
    Engine::Log::Error(path() + ": item number " + std::to_string(itemID) + " is not in the master list 'AllItems' (" +
                           std::to_string(kinds) + " kinds)",
                       this);
    return nullptr;
}

bool Inventory::IsSlot(int index, const char* operation) const {
    if (index >= 0 && static_cast<std::size_t>(index) < Item.size()) return true;
    Engine::Log::Error(path() + ": " + operation + "(" + std::to_string(index) + "): the bag has " +
                           std::to_string(Item.size()) + " slots",
                       this);
    return false;
}

bool Inventory::AddItem(const Player::Item& itemToAdd) { return AddItem(itemToAdd.ID); }

bool Inventory::AddItem(int itemToAdd) {
    Player::Item* kind = KindAt(itemToAdd);
    if (!kind) return false;

    // The weight test comes first, so a heavy item is reported as too heavy
    // even when the bag is also full.
    if (!(CurrentWeight + kind->Weight < MaxItemWeight)) {
        // The limit itself is refused: with MaxItemWeight 100, a bag at 95.5 cannot take a unit of
        // 4.5. ErrorMessage is set before the events so that their listeners can read it.
        ErrorMessage = kTooMuchWeight;
        Events::RaiseIfSet(AudioInventoryWeight);
        Events::RaiseIfSet(TextBoxUpdate);
        return false;
    }

    const int slot = GetInventorySlotIndex(itemToAdd);
    const bool present = slot >= 0;
    // A full bag still accepts units of a kind it already holds, since these need no new slot.
    if (IsFull()) {
        if (!present) {
            ErrorMessage = kTooManyItems;
            Events::RaiseIfSet(TextBoxUpdate);
            Events::RaiseIfSet(AudioInventoryFull);
            return false;
        }
        // This refusal is silent: ErrorMessage keeps its earlier text and no event is raised.
        if (ItemCount[slot] >= kind->MaxStack) return false;
        AddToExistingSlot(slot, *kind);
        return true;
    }
    if (!present) {
        // A first unit is not compared with MaxStack; the stack limit applies from the second unit
        // on.
        AddNewSlot(*kind);
        Events::RaiseIfSet(UpdateInventoryGameEvent);
        return true;
    }
    if (ItemCount[slot] >= kind->MaxStack) {
        ErrorMessage = kTooManyInStack;
        Events::RaiseIfSet(TextBoxUpdate);
        return false;
    }
    AddToExistingSlot(slot, *kind);
    return true;
}

// Updates both lists and both totals, which must change together, and leaves raising the update
// event to AddItem.
void Inventory::AddNewSlot(Player::Item& kind) {
    ItemCount.push_back(1);
    Item.emplace_back(&kind);
    ItemSlotsUsed += 1;
    CurrentWeight += kind.Weight;
}

// Callers must have checked the stack limit already, because the weight is added here whether or
// not the count grows.
void Inventory::AddToExistingSlot(int slot, const Player::Item& kind) {
    const Player::Item* held = Item[slot].Get();
    if (held && ItemCount[slot] < held->MaxStack) ItemCount[slot] += 1;
    Events::RaiseIfSet(UpdateInventoryGameEvent);
    CurrentWeight += kind.Weight;
    Events::RaiseIfSet(UpdateInventoryGameEvent);
}

bool Inventory::Contains(const Player::Item& item) const { return Contains(item.ID); }

bool Inventory::Contains(int itemID) const { return GetInventorySlotIndex(itemID) >= 0; }

// Searches from the front and passes over slots whose reference is empty, so the first match wins.
// Since AddItem looks here before opening a slot, a kind it adds twice ends up in one slot.
int Inventory::GetInventorySlotIndex(int itemID) const {
    for (std::size_t i = 0; i < Item.size(); ++i)
        if (const Player::Item* held = Item[i].Get(); held && held->ID == itemID) return static_cast<int>(i);
    return -1;
}

int Inventory::ItemAlreadyInBagPosition(const Player::Item& itemToCheck) const {
    return GetInventorySlotIndex(itemToCheck.ID);
}

void Inventory::DiscardItemAt(int index) {
    if (!IsSlot(index, "DiscardItemAt")) return;
    const Player::Item* held = Item[index].Get();
    // A count of 1 or less removes the whole slot. The weight is subtracted first, while the
    // slot's reference still exists. Both lists are erased at the same index to stay parallel, and
    // later slots move down: slot 3 becomes slot 2 when slot 1 goes, so indices kept elsewhere may
    // no longer fit.
    if (ItemCount[index] < 2) {
        if (held) CurrentWeight -= held->Weight;
        Item.erase(Item.begin() + index);
        ItemCount.erase(ItemCount.begin() + index);
        ItemSlotsUsed -= 1;
        Events::RaiseIfSet(UpdateInventoryGameEvent);
        return;
    }
    if (ItemCount[index] > 0) ItemCount[index] -= 1;
    Events::RaiseIfSet(UpdateInventoryGameEvent);
    if (held) CurrentWeight -= held->Weight;
}

void Inventory::DiscardItem(const Player::Item& item) {
    const int slot = GetInventorySlotIndex(item.ID);
    if (slot >= 0) DiscardItemAt(slot);
}

// A count of 1 gives true and 2 gives false, the same threshold at which DiscardItemAt removes the
// slot. An index outside the bag gives false and a logged error.
bool Inventory::CheckIfItemCountHitsZero(int index) const {
    return IsSlot(index, "CheckIfItemCountHitsZero") && ItemCount[index] < 2;
}

bool Inventory::PredictWeight(const Player::Item& itemToAdd) const { return PredictWeight(itemToAdd.ID); }

// Applies only AddItem's weight test, so AddItem may still refuse the unit for lack of a slot or
// stack space. An unknown number gives false.
bool Inventory::PredictWeight(int itemToAdd) const {
    const Player::Item* kind = KindAt(itemToAdd);
    return kind && CurrentWeight + kind->Weight < MaxItemWeight;
}

bool Inventory::HasItemAtIndex(int index) const {
    return IsSlot(index, "HasItemAtIndex") && static_cast<bool>(Item[index]);
}

// Stricter than HasItemAtIndex: an item whose ID is -1 counts as absent too.
bool Inventory::CheckItemExists(int index) const {
    if (!IsSlot(index, "CheckItemExists")) return false;
    const Player::Item* held = Item[index].Get();
    return held && held->ID != -1;
}

Engine::Ref<Player::Item> Inventory::GetItemFromID(int index) const { return Engine::Ref<Player::Item>(KindAt(index)); }

void Inventory::Save() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) return;
    StorableCollection<int> ids;
    StorableCollection<int> counts;
    ids.Collection.reserve(Item.size());
    counts.Collection.reserve(Item.size());
    for (std::size_t i = 0; i < Item.size(); ++i) {
        const Player::Item* held = Item[i].Get();
        // An empty slot is written as -1 so that the two saved lists keep equal lengths. On
        // loading, KindAt refuses -1 and that slot is dropped.
        ids.Collection.push_back(held ? held->ID : -1);
        counts.Collection.push_back(ItemCount[i]);
    }
    store->SaveObject(ids, kSaveInventoryID);
    store->SaveObject(counts, kSaveInventoryCountID);
}

void Inventory::Load() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store || !store->HasKey(kSaveInventoryID) || !store->HasKey(kSaveInventoryCountID)) return;
    const auto ids = store->Get<StorableCollection<int>>(kSaveInventoryID);
    const auto counts = store->Get<StorableCollection<int>>(kSaveInventoryCountID);
    // Five saved kinds with three counts load as three slots; entries without a partner are
    // ignored. For kinds {0, 1} with counts {3, 1}, the loop below calls AddItem up to four times.
    // A refusal ends only its own entry, and a zero or negative count adds nothing.
    const std::size_t pairs = std::min(ids.Collection.size(), counts.Collection.size());
    if (ids.Collection.size() != counts.Collection.size())
        Engine::Log::Warning(path() + ": saved '" + kSaveInventoryID + "' has " + std::to_string(ids.Collection.size()) +
                                 " entries but '" + kSaveInventoryCountID + "' has " +
                                 std::to_string(counts.Collection.size()) + "; loading the first " +
                                 std::to_string(pairs) + " slots",
                             this);
    // An entry stops at its first refusal: every later unit of the same kind would be
    // refused as well, so a huge saved count costs no more than a full stack.
    for (std::size_t i = 0; i < pairs; ++i)
        for (int unit = 0; unit < counts.Collection[i]; ++unit)
            if (!AddItem(ids.Collection[i])) break;
    // Raised even when no unit was added, for instance when both saved lists are empty.
    Events::RaiseIfSet(UpdateInventoryGameEvent);
}

void Inventory::Describe(Engine::TypeBuilder<Inventory>& t) {
    t.Base<Engine::Asset>();
    t.Field("MaxItemWeight", &Inventory::MaxItemWeight);
    t.Field("MaxItemSlotsAvailable", &Inventory::MaxItemSlotsAvailable);
    t.Field("UpdateInventoryGameEvent", &Inventory::UpdateInventoryGameEvent);
    t.Field("TextBoxUpdate", &Inventory::TextBoxUpdate);
    t.Field("AudioInventoryFull", &Inventory::AudioInventoryFull);
    t.Field("AudioInventoryWeight", &Inventory::AudioInventoryWeight);
    t.Field("AllItems", &Inventory::AllItems);
    t.Field("Item", &Inventory::Item);
    t.Field("ItemCount", &Inventory::ItemCount);
    t.Field("CurrentWeight", &Inventory::CurrentWeight);
    t.Field("ItemSlotsUsed", &Inventory::ItemSlotsUsed);
    t.Field("SelectedItemIndex", &Inventory::SelectedItemIndex);
    t.Field("ErrorMessage", &Inventory::ErrorMessage);
    t.Field("SaveManager", &Inventory::SaveManager);
    // AddItem is overloaded, so the cast is needed to pick the version that takes a number.
    t.Method("AddItem", static_cast<bool (Inventory::*)(int)>(&Inventory::AddItem));
    t.Method("DiscardItemAt", &Inventory::DiscardItemAt);
}

}  // namespace Quillfen::Player
