// The slot row's redraw from the bag.
#include "inventory/ui/inventory_ui_updater.h"

#include <gtest/gtest.h>

#include "tests/inventory/ui/slot_row.h"

namespace {

TEST(InventoryUIUpdater, FilledWidgetsShowTheirItemsAndTheRestAreBlankAndShut) {
    QuillfenTest::ItemWorld w;
    QuillfenTest::SlotRow row(w, 5);
    // Set before the redraw, because the redraw is what decides whether the button can be pressed.
    w.bag.kinds[3]->HaveCondition = true;
    w.bag.Fill({{6, 7}, {3, 1}});
    // Redraws through the shared event rather than by calling the updater, so the test also covers
    // the updater's listening.
    w.bag.update->Raise();
    EXPECT_EQ(row.Icon(0).sprite.Get(), row.icons[6].get());
    EXPECT_EQ(row.Icon(1).sprite.Get(), row.icons[3].get());
    EXPECT_EQ(row.Icon(0).color.a, 1);
    EXPECT_EQ(row.Count(0), "7");
    EXPECT_EQ(row.Count(1), "1");
    EXPECT_TRUE(row.Button(0).interactable);
    EXPECT_FALSE(row.Button(1).interactable) << "a conditional item is shown but cannot be pressed";
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(row.Icon(i).sprite.Get(), row.empty.get()) << i;
        // A blank widget keeps the default sprite but is made fully transparent, so both are
        // checked.
        EXPECT_EQ(row.Icon(i).color.a, 0) << i;
        EXPECT_EQ(row.Count(i), "") << i;
        EXPECT_FALSE(row.Button(i).interactable) << i;
    }
    EXPECT_EQ(row.weight->text, "4.5/20");
    // The bar shows the share of the weight limit in use: 4.5 / 20 = 0.225.
    EXPECT_FLOAT_EQ(row.bar->fillAmount(), 4.5f / 20);
}

TEST(InventoryUIUpdater, OnlyTheSelectedSlotIsHighlighted) {
    // -1 means no selection, so it matches no widget and all three must be unlit; widget 2 has no
    // item and is unlit in every round.
    for (int selected : {-1, 0, 1}) {
        QuillfenTest::ItemWorld w;
        QuillfenTest::SlotRow row(w, 3);
        w.bag.Fill({{0, 1}, {1, 1}});
        w.bag.inventory->SelectedItemIndex = selected;
        row.updater->UpdateInventory();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row.Highlighted(i), i == selected) << selected << " " << i;
    }
}

TEST(InventoryUIUpdater, DroppingTheFirstSlotShiftsTheOthersAtTheNextRedraw) {
    QuillfenTest::ItemWorld w;
    QuillfenTest::SlotRow row(w, 3);
    w.bag.Fill({{0, 1}, {1, 2}, {2, 3}});
    // Slot 0 holds a single unit, so discarding it removes the slot and the bag closes up: kind 1
    // moves to widget 0 and kind 2 to widget 1, and widget 2 must be blanked, or it would go on
    // showing kind 2.
    w.bag.inventory->DiscardItemAt(0);  // raises the redraw
    EXPECT_EQ(row.Icon(0).sprite.Get(), row.icons[1].get());
    EXPECT_EQ(row.Count(0), "2");
    EXPECT_EQ(row.Icon(1).sprite.Get(), row.icons[2].get());
    EXPECT_EQ(row.Count(2), "");
    EXPECT_FALSE(row.Button(2).interactable);
}

TEST(InventoryUIUpdater, SingleStepOperations) {
    QuillfenTest::ItemWorld w;
    QuillfenTest::SlotRow row(w, 4);
    w.bag.Fill({{0, 1}, {1, 1}});
    // Writes to every label, filled or not: widget 3 has no item and still reads "0". The
    // single-widget call below writes "x0" instead.
    row.updater->SetAllCountsToZero();
    EXPECT_EQ(row.Count(3), "0");
    row.updater->SetCountsToZero(1);
    EXPECT_EQ(row.Count(1), "x0");
    row.updater->SetButtonInteractableTrue(3);
    EXPECT_TRUE(row.Button(3).interactable);
    row.updater->SetButtonInteractableFalse(3);
    EXPECT_FALSE(row.Button(3).interactable);
    // With two slots filled, widgets 0 and 1 stay on and widgets 2 and 3 are switched off.
    row.updater->DisableItemSlot();
    EXPECT_TRUE(row.updater->ItemSlots[1]->switchedOn());
    EXPECT_FALSE(row.updater->ItemSlots[2]->switchedOn());
    EXPECT_FALSE(row.updater->ItemSlots[3]->switchedOn());
    // Flips each widget from its present state, so it depends on the call before it: 0 goes from
    // on to off, 3 from off to on.
    row.updater->ChangeInventoryActive();
    EXPECT_FALSE(row.updater->ItemSlots[0]->switchedOn());
    EXPECT_TRUE(row.updater->ItemSlots[3]->switchedOn());
    row.updater->EnableItemSlot();
    EXPECT_TRUE(row.updater->ItemSlots[0]->switchedOn());
    // Takes the widget and the item as given, so an icon can appear on widget 3 although the bag
    // has nothing there.
    row.updater->UpdateImageDisplayed(3, w.bag.kinds[5].get());
    EXPECT_EQ(row.Icon(3).sprite.Get(), row.icons[5].get());
    row.updater->DisableSprites(3);
    EXPECT_EQ(row.Icon(3).sprite.Get(), row.empty.get());
    // out-of-range widgets are passed over, not read
    row.updater->SetCountsToZero(9);
    // With four widgets, 9 lies past the end and -1 before the start; the test asks only that both
    // calls return.
    row.updater->SetButtonInteractableTrue(-1);
}

}  // namespace
