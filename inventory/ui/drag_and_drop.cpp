/*
 * Handles a slot widget's drag in three steps. The begin step disables the button, clears the
 * bag's selection and fills the description panel; each move step places the icon and panel by the
 * pointer; the end step returns the icon, discards a unit if the drag went far enough, then asks
 * for a redraw and restores the button. SlotItem looks the slot up afresh in each step, so a
 * widget without an item shows no panel, moves nothing and drops nothing.
 */
#include "inventory/ui/drag_and_drop.h"

#include "core/save/float_text.h"
#include "engine/core/pointer_event_data.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/text/translated_text.h"

using Quillfen::FloatText;
using Quillfen::Player::TranslatedText;

void DragAndDrop::OnActivate() {
    // The labels are translated once per activation, so a later language change shows only after
    // the widget is activated again.
    stamina = TranslatedText("stats_stamina");
    moral = TranslatedText("stats_moral");
    health = TranslatedText("stats_health");
}

Quillfen::Player::Item* DragAndDrop::SlotItem() const {
    const Quillfen::Player::Inventory* bag = Inventory.Get();
    // ItemSlotsUsed bounds the filled slots and the list size guards the read: with 3 slots used,
    // position 3 gives null even if the list is longer.
    if (!bag || ItemToDiscardPosition < 0 || ItemToDiscardPosition >= bag->ItemSlotsUsed ||
        static_cast<std::size_t>(ItemToDiscardPosition) >= bag->Item.size())
        return nullptr;
    return bag->Item[static_cast<std::size_t>(ItemToDiscardPosition)].Get();
}

void DragAndDrop::ReturnIcon() const {
    Engine::UI::Image* icon = ImageToMove.Get();
    const Engine::GameObject* origin = ImageOriginPosition.Get();
    if (icon && origin) icon->placement().SetPosition(origin->placement().position());
}

void DragAndDrop::OnBeginDrag(Engine::PointerEventData&) {
    const Quillfen::Player::Item* item = SlotItem();
    if (!item) return;
    const std::string name = TranslatedText("ItemID_" + std::to_string(item->ID));
    if (Engine::UI::Button* button = CurrentButton.Get()) button->interactable = false;
    // A non-null item implies a non-null bag, so Inventory needs no check of its own here.
    Inventory->SelectedItemIndex = -1;
    if (Engine::GameObject* panel = ItemDescriptionPanel.Get()) panel->SetActive(true);
    if (Engine::UI::Text* text = ItemDescriptionText.Get())
        text->text = name + "\n" + health + ": " + FloatText(item->AddHealthAmount) + "\n" + stamina + ": " +
                     FloatText(item->AddStaminaAmount) + "\n" + moral + ": " + FloatText(item->AddMoralAmount);
}

void DragAndDrop::OnDrag(Engine::PointerEventData& data) {
    if (!SlotItem()) return;
    if (Engine::UI::Image* icon = ImageToMove.Get()) icon->placement().SetPosition({data.position, 0});
    // With an offset of 80, a pointer at y 300 puts the panel at y 380.
    if (Engine::GameObject* panel = ItemDescriptionPanel.Get())
        panel->placement().SetPosition({data.position.x, data.position.y + DescriptionOffset, 0});
}

void DragAndDrop::OnEndDrag(Engine::PointerEventData& data) {
    // This is the straight distance between press and release, not the path covered: a drag that
    // wanders far and comes back does not drop, while one of exactly 100 does.
    if (glm::distance(data.position, data.pressPosition) < kDropDistance) {
        ReturnIcon();
    } else if (const Quillfen::Player::Item* item = SlotItem()) {
        ReturnIcon();
        // A kind without a world model places nothing but is still discarded from the bag; the
        // same holds when no mother is found.
        if (!item->WorldModel.empty()) {
            const Quillfen::Data::GameObjectVariable* mother = PositionOfPlayer.Get();
            if (const Engine::GameObject* at = mother ? mother->Value.Get() : nullptr)
                world().Spawn(item->WorldModel, at->placement().position(), at->placement().rotation());
            else
                Engine::Log::Error("DragAndDrop: PositionOfPlayer holds no mother; the dropped item is not placed",
                                   this);
        }
        Inventory->DiscardItemAt(ItemToDiscardPosition);
        if (Quillfen::Events::GameEvent* cue = AudioDrop.Get()) cue->Raise();
    }
    ishoveringUI = false;
    if (Quillfen::Events::GameEvent* redraw = UpdateInventoryUI.Get()) redraw->Raise();
    if (Engine::UI::Button* button = CurrentButton.Get()) button->interactable = true;
    if (Engine::GameObject* panel = ItemDescriptionPanel.Get()) panel->SetActive(false);
}

void DragAndDrop::Describe(Engine::TypeBuilder<DragAndDrop>& t) {
    t.Base<Engine::Component>();
    t.Field("ImageToMove", &DragAndDrop::ImageToMove);
    t.Field("Inventory", &DragAndDrop::Inventory);
    t.Field("CurrentButton", &DragAndDrop::CurrentButton);
    t.Field("ItemToDiscardPosition", &DragAndDrop::ItemToDiscardPosition);
    t.Field("ImageOriginPosition", &DragAndDrop::ImageOriginPosition);
    t.Field("PositionOfPlayer", &DragAndDrop::PositionOfPlayer);
    t.Field("AudioDrop", &DragAndDrop::AudioDrop);
    t.Field("UpdateInventoryUI", &DragAndDrop::UpdateInventoryUI);
    t.Field("ItemDescriptionPanel", &DragAndDrop::ItemDescriptionPanel);
    t.Field("ItemDescriptionText", &DragAndDrop::ItemDescriptionText);
    t.Field("DescriptionOffset", &DragAndDrop::DescriptionOffset);
}
