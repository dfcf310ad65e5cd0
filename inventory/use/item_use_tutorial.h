#pragma once
// Item use in the tutorial: a shareable item waits for two receiver taps, so
// that one unit can also be shared. Two taps on the mother give it to her
// (receiver 0), one on each shares it half and half (1), two on the child give
// it to the child (2); receiver 3 (a ground tap) cancels. Beginning and ending
// the choice both raise ItemUseState, on which the tap components toggle.
#include "engine/core/component.h"
#include "inventory/use/item_user.h"

namespace Quillfen::Player {

class ItemUseTutorial final : public ItemUser {
public:
    static void Describe(Engine::TypeBuilder<ItemUseTutorial>& t);

    Engine::Ref<Engine::Component> Continue;  ///< The tutorial's step gate; may be empty.
    int RaiseEventInt = 0;                    ///< Step taken after feeding one; the shared feeding takes the next.

    /// Uses the item in slot `index`; an item kept after use is applied to the mother.
    void UseItem(int index);
    /// Begins the choice: raises ItemUseState.
    void ItemSelected();
    /// Ends a choice under way: raises ItemUseState again (nothing when none is).
    void ItemDeselected();
    /// Does nothing; kept for wired responses.
    void UseItemEffect(int itemIndex);

    /// Chooses the receiver once two taps have been counted.
    void OnFrame() override;

private:
    void UseConsumable(int itemIndex, int receiver);
    void Add(StatKind kind, float amount, int character) const;

    bool choosing = false;  ///< A choice is under way: the tap components are switched on.
};

}  // namespace Quillfen::Player
