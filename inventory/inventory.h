#pragma once
// The mother's bag: a list of slots, each one item kind with a count, limited
// by a total weight, a number of slots and each kind's stack size. Every change
// raises UpdateInventoryGameEvent; a refusal sets ErrorMessage and raises
// TextBoxUpdate (and an audio cue). The bag saves itself as two parallel lists
// of numbers: the kind of each slot and its count.
//
// Item numbers are positions in the master list AllItems; slot indices are
// positions in Item. A number or index outside its list is refused with a
// logged error and changes nothing.
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"
#include "inventory/item.h"
#include "inventory/item_list.h"

namespace Quillfen::Player {

class Inventory final : public Engine::Asset, public ISavable {
public:
    static void Describe(Engine::TypeBuilder<Inventory>& t);

    static constexpr const char* kSaveInventoryID = "PlayerInventoryID";
    static constexpr const char* kSaveInventoryCountID = "PlayerInventoryCount";
    // The refusals' ErrorMessage texts, which are also their translation keys.
    static constexpr const char* kTooMuchWeight = "Too much weight";
    static constexpr const char* kTooManyItems = "Too many items";
    static constexpr const char* kTooManyInStack = "Too many items in stack";

    float MaxItemWeight = 0;                                  ///< The bag stays strictly below this weight.
    float MaxItemSlotsAvailable = 0;                          ///< Slot limit, compared with ItemSlotsUsed.
    Engine::Ref<Events::GameEvent> UpdateInventoryGameEvent;  ///< Raised after every change.
    Engine::Ref<Events::GameEvent> TextBoxUpdate;             ///< Raised once ErrorMessage is set.
    Engine::Ref<Events::GameEvent> AudioInventoryFull;        ///< Audio cue: no free slot.
    Engine::Ref<Events::GameEvent> AudioInventoryWeight;      ///< Audio cue: too heavy.
    Engine::Ref<ItemList> AllItems;                           ///< Master list of item kinds.
    std::vector<Engine::Ref<Player::Item>> Item;              ///< One kind per slot, in order of first addition.
    std::vector<int> ItemCount;                               ///< Count of each slot, parallel to Item.
    float CurrentWeight = 0;                                  ///< Sum over slots of count x unit weight.
    int ItemSlotsUsed = 0;                                    ///< Number of slots, the length of Item.
    int SelectedItemIndex = -1;                               ///< Slot selected in the interface; -1 for none.
    std::string ErrorMessage;                                 ///< Text of the latest refusal.
    Engine::Ref<Quillfen::SaveManager> SaveManager;           ///< The save store the bag registers with.

    /// Empties the slot lists and registers with the save store.
    void OnAfterLoad() override;

    /// Adds one unit of the item's kind (found by its ID in the master list).
    bool AddItem(const Player::Item& itemToAdd);
    /// Adds one unit of kind `itemToAdd`; false (with ErrorMessage set for the
    /// reported refusals) when the weight, the slots or the stack do not allow it.
    bool AddItem(int itemToAdd);

    bool Contains(const Player::Item& item) const;
    bool Contains(int itemID) const;
    /// The first slot holding kind `itemID`, or -1.
    int GetInventorySlotIndex(int itemID) const;
    int ItemAlreadyInBagPosition(const Player::Item& itemToCheck) const;

    /// Removes one unit from slot `index`; the slot goes when its last unit does.
    void DiscardItemAt(int index);
    /// Discards one unit of the item's kind; nothing when no slot holds it.
    void DiscardItem(const Player::Item& item);
    /// True when discarding one more unit empties slot `index`.
    bool CheckIfItemCountHitsZero(int index) const;

    /// True when one more unit of the kind keeps the bag below its weight limit.
    bool PredictWeight(const Player::Item& itemToAdd) const;
    bool PredictWeight(int itemToAdd) const;
    bool CheckWeight() const { return CurrentWeight < MaxItemWeight; }
    bool IsFull() const { return MaxItemSlotsAvailable <= static_cast<float>(ItemSlotsUsed); }

    bool HasItemAtIndex(int index) const;
    bool CheckItemExists(int index) const;
    /// The master list's entry `index`; empty (with a logged error) outside the list.
    Engine::Ref<Player::Item> GetItemFromID(int index) const;
    static int ItemToIntConverter(const Player::Item& item) { return item.ID; }

    void Save() override;
    void Load() override;

private:
    /// The master list's kind `itemID`, or null with a logged error.
    Player::Item* KindAt(int itemID) const;
    /// True for a slot index inside the bag; logs an error naming `operation` otherwise.
    bool IsSlot(int index, const char* operation) const;
    void AddNewSlot(Player::Item& kind);
    void AddToExistingSlot(int slot, const Player::Item& kind);
};

}  // namespace Quillfen::Player
