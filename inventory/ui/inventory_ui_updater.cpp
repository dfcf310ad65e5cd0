/*
 * Redraws the inventory widgets from the bag: buttons, icons, counts, weight text, selection
 * highlight and fill bar. UpdateInventory is the full pass; it resets the widgets and then lets
 * each Update method write its part, and those methods can also be called alone. Bag slot i is
 * matched to entry i of each widget list, and the lists may differ in length because At gives null
 * for a missing entry. The bag is only read here, so a change to it shows at the next update.
 */
#include "inventory/ui/inventory_ui_updater.h"

#include <algorithm>

#include "core/save/float_text.h"
#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Quillfen::Player {

namespace {

/// Entry `i` of a widget list, null when the list has none.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

void SetInteractable(Engine::UI::Button* button, bool value) {
    if (button) button->interactable = value;
}

void Show(Engine::UI::Image* image, bool shown) {
    if (!image) return;
    if (Engine::GameObject* object = image->entity().Get()) object->SetActive(shown);
}

}  // namespace

// Takes the smaller of the slot counter and the list length, so a loop up to it stays inside Item:
// 5 used with 4 entries gives 4. A missing bag gives 0, which is why the loops below use Inventory
// without a null check.
int InventoryUIUpdater::FilledSlots() const {
    const Player::Inventory* bag = Inventory.Get();
    return bag ? std::min(bag->ItemSlotsUsed, static_cast<int>(bag->Item.size())) : 0;
}

// The three resets must come first; run later they would wipe the button states, icons and counts
// just written.
void InventoryUIUpdater::UpdateInventory() {
    DisableAllButtonInteractable();
    DisableAllSprites();
    SetAllCountsToZero();
    UpdateItemSlot();
    UpdateSpriteSlot();
    UpdateCount();
    UpdateWeightText();
    UpdateSelectItem();
    UpdateFill();
}

void InventoryUIUpdater::UpdateItemSlot() {
    const int filled = FilledSlots();
    for (int i = 0; i < filled; ++i) {
        const Player::Item* item = Inventory->Item[static_cast<std::size_t>(i)].Get();
        // A filled slot still gets a disabled button when its reference is empty or the kind's use
        // depends on a condition.
        SetInteractable(At(ButtonList, i), item && !item->HaveCondition);
    }
    for (int i = filled; i < ItemSlotsAvailable; ++i) SetInteractable(At(ButtonList, i), false);
}

void InventoryUIUpdater::UpdateSpriteSlot() {
    for (int i = 0; i < ItemSlotsAvailable; ++i)
        if (Engine::UI::Image* icon = At(InventorySprites, i)) {
            icon->sprite = DefaultItemImage;
            // Alpha 0 hides the icon; filled slots get alpha 1 back in the second loop, so an
            // emptied slot disappears.
            icon->color = {1, 1, 1, 0};
        }
    const int filled = FilledSlots();
    for (int i = 0; i < filled; ++i)
        if (Engine::UI::Image* icon = At(InventorySprites, i)) {
            // A filled slot with an empty item reference keeps the default sprite but is still
            // made visible.
            if (const Player::Item* item = Inventory->Item[static_cast<std::size_t>(i)].Get())
                icon->sprite = item->UIImage;
            icon->color = {1, 1, 1, 1};
        }
}

void InventoryUIUpdater::UpdateCount() {
    const int filled = FilledSlots();
    // Runs over every label, so those past the filled slots become blank and no 0 from
    // SetAllCountsToZero remains after a full update. ItemCount is read at the slot's index and
    // must be at least as long as the filled part of Item.
    for (int i = 0; i < std::max(filled, static_cast<int>(ItemCountText.size())); ++i)
        if (Engine::UI::Text* label = At(ItemCountText, i))
            label->text = i < filled ? std::to_string(Inventory->ItemCount[static_cast<std::size_t>(i)]) : "";
}

void InventoryUIUpdater::UpdateWeightText() {
    Engine::UI::Text* display = WeightDisplay.Get();
    const Player::Inventory* bag = Inventory.Get();
    if (!display || !bag) return;
    display->text = FloatText(bag->CurrentWeight) + "/" + FloatText(bag->MaxItemWeight);
}

void InventoryUIUpdater::UpdateSelectItem() {
    // All highlights go off first so the previous selection does not stay lit; -1 means no
    // selection, and an index past the list lights none.
    for (const auto& highlight : InventorySelectedSprites) Show(highlight.Get(), false);
    if (const Player::Inventory* bag = Inventory.Get(); bag && bag->SelectedItemIndex != -1)
        Show(At(InventorySelectedSprites, bag->SelectedItemIndex), true);
}

// The fill is the share of the limit in use: 15 of 60 gives 0.25.
void InventoryUIUpdater::UpdateFill() {
    Engine::UI::Image* bar = WeightFillImage.Get();
    const Player::Inventory* bag = Inventory.Get();
    if (!bar || !bag) return;
    // A bag without a limit shows an empty bar rather than a division by zero.
    bar->SetFillAmount(bag->MaxItemWeight > 0 ? bag->CurrentWeight / bag->MaxItemWeight : 0);
}

void InventoryUIUpdater::DisableAllButtonInteractable() {
    for (const auto& button : ButtonList) SetInteractable(button.Get(), false);
}

void InventoryUIUpdater::SetButtonInteractableTrue(int i) { SetInteractable(At(ButtonList, i), true); }
void InventoryUIUpdater::SetButtonInteractableFalse(int i) { SetInteractable(At(ButtonList, i), false); }

void InventoryUIUpdater::DisableAllSprites() {
    itemsImage.clear();
    for (const auto& icon : InventorySprites)
        if (Engine::UI::Image* image = icon.Get()) image->sprite = DefaultItemImage;
}

void InventoryUIUpdater::DisableSprites(int index) {
    // Erasing moves later entries down by one: removing index 1 of 3 makes the old entry 2 the new
    // entry 1. The widget list is not shifted, and each list checks the index against its own
    // length.
    if (index >= 0 && static_cast<std::size_t>(index) < itemsImage.size())
        itemsImage.erase(itemsImage.begin() + index);
    if (Engine::UI::Image* image = At(InventorySprites, index)) image->sprite = DefaultItemImage;
}

void InventoryUIUpdater::SetAllCountsToZero() {
    for (const auto& label : ItemCountText)
        if (Engine::UI::Text* text = label.Get()) text->text = "0";
}

void InventoryUIUpdater::SetCountsToZero(int index) {
    if (Engine::UI::Text* text = At(ItemCountText, index)) text->text = "x0";
}

void InventoryUIUpdater::UpdateImageDisplayed(int index, Player::Item* item) {
    if (Engine::UI::Image* image = At(InventorySprites, index); image && item) image->sprite = item->UIImage;
}

void InventoryUIUpdater::EnableItemSlot() {
    // Only switches on; DisableItemSlot does the other half. With 3 filled of 8, this turns on 0
    // to 2 and that one turns off 7 down to 3.
    for (int i = 0; i < FilledSlots(); ++i)
        if (Engine::GameObject* root = At(ItemSlots, i)) root->SetActive(true);
}

void InventoryUIUpdater::DisableItemSlot() {
    for (int i = ItemSlotsAvailable - 1; i >= FilledSlots(); --i)
        if (Engine::GameObject* root = At(ItemSlots, i)) root->SetActive(false);
}

void InventoryUIUpdater::ChangeInventoryActive() {
    // The flip reads the state in the tree, so a slot under an inactive parent counts as inactive
    // and is switched on.
    for (const auto& slot : ItemSlots)
        if (Engine::GameObject* root = slot.Get()) root->SetActive(!root->activeInTree());
}

void InventoryUIUpdater::ChangeButtonActive() {
    for (const auto& b : ButtonList)
        if (Engine::UI::Button* button = b.Get())
            if (Engine::GameObject* object = button->entity().Get())
                object->SetActive(!(button->IsLive()));
}

// UpdateImageDisplayed, which takes an item pointer, is not among the methods listed by name.
void InventoryUIUpdater::Describe(Engine::TypeBuilder<InventoryUIUpdater>& t) {
    t.Base<Engine::Component>();
    t.Field("ItemSlotsAvailable", &InventoryUIUpdater::ItemSlotsAvailable);
    t.Field("InventorySprites", &InventoryUIUpdater::InventorySprites);
    t.Field("InventorySelectedSprites", &InventoryUIUpdater::InventorySelectedSprites);
    t.Field("ItemSlots", &InventoryUIUpdater::ItemSlots);
    t.Field("ItemCountText", &InventoryUIUpdater::ItemCountText);
    t.Field("ButtonList", &InventoryUIUpdater::ButtonList);
    t.Field("Inventory", &InventoryUIUpdater::Inventory);
    t.Field("DefaultItemImage", &InventoryUIUpdater::DefaultItemImage);
    t.Field("UpdateInventoryUI", &InventoryUIUpdater::UpdateInventoryUI);
    t.Field("WeightDisplay", &InventoryUIUpdater::WeightDisplay);
    t.Field("WeightFillImage", &InventoryUIUpdater::WeightFillImage);
    t.Method("UpdateInventory", &InventoryUIUpdater::UpdateInventory);
    t.Method("UpdateItemSlot", &InventoryUIUpdater::UpdateItemSlot);
    t.Method("UpdateSpriteSlot", &InventoryUIUpdater::UpdateSpriteSlot);
    t.Method("UpdateCount", &InventoryUIUpdater::UpdateCount);
    t.Method("UpdateWeightText", &InventoryUIUpdater::UpdateWeightText);
    t.Method("UpdateSelectItem", &InventoryUIUpdater::UpdateSelectItem);
    t.Method("UpdateFill", &InventoryUIUpdater::UpdateFill);
    t.Method("DisableAllButtonInteractable", &InventoryUIUpdater::DisableAllButtonInteractable);
    t.Method("SetButtonInteractableTrue", &InventoryUIUpdater::SetButtonInteractableTrue);
    t.Method("SetButtonInteractableFalse", &InventoryUIUpdater::SetButtonInteractableFalse);
    t.Method("DisableAllSprites", &InventoryUIUpdater::DisableAllSprites);
    t.Method("DisableSprites", &InventoryUIUpdater::DisableSprites);
    t.Method("SetAllCountsToZero", &InventoryUIUpdater::SetAllCountsToZero);
    t.Method("SetCountsToZero", &InventoryUIUpdater::SetCountsToZero);
    t.Method("EnableItemSlot", &InventoryUIUpdater::EnableItemSlot);
    t.Method("DisableItemSlot", &InventoryUIUpdater::DisableItemSlot);
    t.Method("ChangeInventoryActive", &InventoryUIUpdater::ChangeInventoryActive);
    t.Method("ChangeButtonActive", &InventoryUIUpdater::ChangeButtonActive);
}

}  // namespace Quillfen::Player
