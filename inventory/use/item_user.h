#pragma once
// What the game's and the tutorial's item use share: the bag, the six survival
// values and their maxima, the receiver choice's two shared values and the
// fed events. A receiver is 0 for the mother and 1 for the child here; the
// variants map their own codes onto these.
#include <string>

#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"

namespace Quillfen::Player {

/// The three kinds of survival value an item changes.
enum class StatKind { Health, Stamina, Moral };

class ItemUser : public Engine::Component {
public:
    Engine::Ref<Player::Inventory> Inventory;        ///< The bag the used items come from.
    Engine::Ref<Data::FloatVariable> KidHealth;      ///< The child's health.
    Engine::Ref<Data::FloatVariable> KidStamina;     ///< The child's stamina.
    Engine::Ref<Data::FloatVariable> KidMoral;       ///< The child's morale.
    Engine::Ref<Data::FloatVariable> MaxHealth;      ///< Upper limit of both health values.
    Engine::Ref<Data::FloatVariable> MaxStamina;     ///< Upper limit of both stamina values.
    Engine::Ref<Data::FloatVariable> MaxMoral;       ///< Upper limit of both morale values.
    Engine::Ref<Data::FloatVariable> PlayerHealth;   ///< The mother's health.
    Engine::Ref<Data::FloatVariable> PlayerStamina;  ///< The mother's stamina.
    Engine::Ref<Data::FloatVariable> PlayerMoral;    ///< The mother's morale.
    Engine::Ref<Events::GameEvent> UpdateInventory;  ///< Raised when the selection or the bag changed.
    Engine::Ref<Events::GameEvent> ItemUseState;     ///< Raised when the item-use state begins.
    Engine::Ref<Events::GameEvent> PlayerFedEvent;   ///< The mother was given something positive.
    Engine::Ref<Events::GameEvent> KidFedEvent;      ///< The child was given something positive.
    Engine::Ref<Events::GameEvent> BothFedEvent;     ///< Both were (a shared item, tutorial only).
    int ItemIndexUsed = 0;                           ///< Slot of the item being used.
    Engine::Ref<Data::FloatVariable> EnumPointer;    ///< The chosen receiver, a small whole number.
    Engine::Ref<Data::FloatVariable> TapCount;       ///< Receiver taps counted so far.

    /// Discards one unit from slot `Index`.
    void DiscardItem(int Index);
    /// Whether the master list's item `Index` has a condition.
    bool CheckCondition(int Index) const;
    /// There are no combination recipes.
    bool HaveCombinationRecipe() const { return false; }

protected:
    template <class T> static void DescribeShared(Engine::TypeBuilder<T>& t);

    /// The item in slot `index`, or null (logged) for a slot the bag does not have.
    Player::Item* SlotItem(int index) const;
    /// Adds `amount` to the mother's (receiver 0) or the child's (1) value of `kind`.
    void AddTo(StatKind kind, float amount, int receiver) const;
    /// Lowers both characters' values of `kind` to the maximum where they are above it.
    void ClampToMax(StatKind kind) const;
    /// The item's amount for `kind`.
    static float AmountOf(const Player::Item& item, StatKind kind);
    /// True when one of the item's three amounts is above 0.
    static bool Feeds(const Player::Item& item);
    /// Both choice values back to 0.
    void ResetChoice() const;
    /// No slot selected; the slot row redraws.
    void ClearSelection() const;
    /// Selects slot `index` and redraws; the caller then begins its item-use state.
    void Select(int index);
    /// The item chosen at the selection, if slot ItemIndexUsed still holds its kind
    /// (the bag may have changed during the choice: a drop, a dialogue).
    Player::Item* ChosenItem() const;
    /// Starts using slot `index`: the item, or null after the logged error of a
    /// conditional item (prefixed with `who`) or of a slot the bag lacks.
    Player::Item* BeginUse(int index, const std::string& who);

private:
    Engine::Ref<Player::Item> chosen;  ///< The kind selected for the choice under way.
    Data::FloatVariable* ValueOf(StatKind kind, int receiver) const;
    Data::FloatVariable* MaxOf(StatKind kind) const;
};

}  // namespace Quillfen::Player
