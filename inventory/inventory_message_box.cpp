/*
 * Turns the bag's refusals into a timed message. Listening starts in OnEnable and stops in
 * OnDisable; each raise writes the text, shows the panel and sets a countdown that Update runs
 * down.
 */
#include "inventory/inventory_message_box.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"

namespace Quillfen::UI {

void InventoryMessageBox::OnEnable() {
    if (Player::Inventory* bag = Inventory.Get()) listening.Listen(bag->TextBoxUpdate, *this);
}

void InventoryMessageBox::OnDisable() { listening.StopAll(); }

// Text is written only when both it and the bag are set; the panel and countdown do not depend on
// that.
void InventoryMessageBox::OnEventRaised() {
    if (Engine::UI::Text* text = Text.Get())
        if (const Player::Inventory* bag = Inventory.Get())
            text->text = Localization::LocalizationManager::GetTranslation(bag->ErrorMessage);
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
    hideIn = ShowSeconds;
}

void InventoryMessageBox::Update() {
    // With ShowSeconds at 2 and frames of 0.5 seconds, the fourth update reaches 0 and hides the
    // panel; later updates stop here.
    if (hideIn <= 0) return;
    hideIn -= world().time().deltaTime();
    if (hideIn > 0) return;
    hideIn = 0;
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void InventoryMessageBox::Describe(Engine::TypeBuilder<InventoryMessageBox>& t) {
    t.Base<Engine::Component>();
    t.Field("Inventory", &InventoryMessageBox::Inventory);
    t.Field("Panel", &InventoryMessageBox::Panel);
    t.Field("Text", &InventoryMessageBox::Text);
    t.Field("ShowSeconds", &InventoryMessageBox::ShowSeconds);
}

}  // namespace Quillfen::UI
