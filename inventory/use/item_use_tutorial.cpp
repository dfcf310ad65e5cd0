/*
 * Applies an item to one character or halves it between both, and passes a step to the tutorial
 * when the item feeds someone. A shareable item stays selected until OnFrame sees two taps; other
 * items go to the mother at once. The choosing flag ties the steps together: ItemUseState is
 * raised once on entering a choice and once on leaving it, which keeps the raises paired for
 * listeners that toggle.
 */
#include "inventory/use/item_use_tutorial.h"

#include <cmath>

#include "inventory/tutorial/tutorial_continue.h"
#include "inventory/use/describe_item_user.h"

namespace Quillfen::Player {

namespace {

constexpr float kCancel = 3;

void RaiseIfSet(const Engine::Ref<Events::GameEvent>& event) {
    if (Events::GameEvent* e = event.Get()) e->Raise();
}

}  // namespace

void ItemUseTutorial::UseItem(int index) {
    Player::Item* item = BeginUse(index, "");
    if (!item) return;
    if (item->IsOneTimeUse && item->IsSplitable) {
        // During a choice this moves the selection to the new slot, while ItemSelected then raises
        // nothing.
        Select(index);
        ItemSelected();
        return;
    }
    UseConsumable(index, 0);
    if (item->IsOneTimeUse) DiscardItem(index);
    ClearSelection();
}

void ItemUseTutorial::ItemSelected() {
    // A second selection while choosing keeps the tap components on.
    if (choosing) return;
    choosing = true;
    RaiseIfSet(ItemUseState);
}

void ItemUseTutorial::ItemDeselected() {
    // A ground tap outside a choice must not switch the tap components on.
    if (!choosing) return;
    choosing = false;
    RaiseIfSet(ItemUseState);
}

void ItemUseTutorial::UseItemEffect(int) {}

void ItemUseTutorial::OnFrame() {
    const Data::FloatVariable* taps = TapCount.Get();
    const Data::FloatVariable* receiver = EnumPointer.Get();
    if (!taps || !receiver || taps->Value < 2) return;
    if (receiver->Value == kCancel) {
        ResetChoice();
        ItemDeselected();
    } else {
        const int who = static_cast<int>(std::lround(receiver->Value));
        // Taps counted outside a choice use no item, but they are still reset below.
        if (const Player::Item* item = choosing ? ChosenItem() : nullptr) {
            const bool oneTime = item->IsOneTimeUse;
            UseConsumable(ItemIndexUsed, who);
            if (oneTime) DiscardItem(ItemIndexUsed);
        }
        ItemDeselected();
        ResetChoice();
    }
    ClearSelection();
}

void ItemUseTutorial::UseConsumable(int itemIndex, int receiver) {
    if (receiver < 0 || receiver > 2) return;
    const Player::Item* item = SlotItem(itemIndex);
    if (!item) return;
    for (StatKind kind : {StatKind::Health, StatKind::Stamina, StatKind::Moral}) {
        const float amount = AmountOf(*item, kind);
        if (receiver == 1) {
            // The halves are not rounded: an amount of 5 gives 2.5 to each character.
            Add(kind, amount / 2, 0);
            Add(kind, amount / 2, 1);
        } else {
            // Receiver 2 becomes character 1, the child's number in AddTo.
            Add(kind, amount, receiver == 0 ? 0 : 1);
        }
    }
    // An item with no positive amount has had its effect by now, but it raises no fed event and
    // passes no tutorial step.
    if (!Feeds(*item)) return;
    if (receiver == 0) {
        RaiseIfSet(PlayerFedEvent);
        ContinueTutorialStep(Continue, RaiseEventInt);
    } else if (receiver == 1) {
        RaiseIfSet(BothFedEvent);
        // With RaiseEventInt at 4, feeding one character passes step 4 and the shared feeding
        // passes step 5.
        ContinueTutorialStep(Continue, RaiseEventInt + 1);
    } else {
        RaiseIfSet(KidFedEvent);
        ContinueTutorialStep(Continue, RaiseEventInt);
    }
}

void ItemUseTutorial::Add(StatKind kind, float amount, int character) const {
    AddTo(kind, amount, character);
    ClampToMax(kind);
}

void ItemUseTutorial::Describe(Engine::TypeBuilder<ItemUseTutorial>& t) {
    DescribeShared(t);
    t.Field("Continue", &ItemUseTutorial::Continue);
    t.Field("RaiseEventInt", &ItemUseTutorial::RaiseEventInt);
    t.Method("UseItemEffect", &ItemUseTutorial::UseItemEffect);
}

}  // namespace Quillfen::Player
