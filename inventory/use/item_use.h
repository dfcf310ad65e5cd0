#pragma once
// Using an item from the bag in the game. A consumable is applied to the
// mother at once; a shareable one (one-time-use and splitable) begins the
// item-use state, in which the next receiver tap chooses who gets it: the
// mother (receiver 0), the child (1) or, from a ground tap, nobody (2 or more
// cancels). Amounts are added with an upper clamp only: a negative amount may
// take a value below 0, which the survival drain handles.
#include "inventory/item_flags.h"
#include "inventory/use/item_user.h"

namespace Quillfen::Player {

class ItemUse final : public ItemUser {
public:
    static void Describe(Engine::TypeBuilder<ItemUse>& t);

    Engine::Ref<Events::GameEvent> StopItemUseState;          ///< Raised when the item-use state ends.
    Engine::Ref<Player::IsUsingItem> IsUsingItem;             ///< Its flag is set during the item-use state.
    Engine::Ref<Events::GameEvent> KidStatsHealthChanged;     ///< The child's health was changed by an item.
    Engine::Ref<Events::GameEvent> KidStatsMoraleChanged;     ///< The child's morale was changed by an item.
    Engine::Ref<Events::GameEvent> KidStatsStaminaChanged;    ///< The child's stamina was changed by an item.
    Engine::Ref<Events::GameEvent> PlayerStatsHealthChanged;  ///< The mother's health was changed by an item.
    Engine::Ref<Events::GameEvent> PlayerStatsMoraleChanged;  ///< The mother's morale was changed by an item.
    Engine::Ref<Events::GameEvent> PlayerStatsStaminaChanged; ///< The mother's stamina was changed by an item.

    /// Uses the item in slot `index` (a wired response's constant argument).
    void UseItem(int index);
    /// Begins the item-use state: raises ItemUseState, then sets the flag.
    void ItemSelected();
    /// Ends it: raises StopItemUseState, then clears the flag.
    void ItemDeselected();

    /// Chooses the receiver once a tap has been counted.
    void OnFrame() override;

private:
    void UseConsumable(int itemIndex, int index);
    void Add(StatKind kind, float amount, int character);
};

}  // namespace Quillfen::Player
