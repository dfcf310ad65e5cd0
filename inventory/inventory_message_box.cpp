/*
 * Listens to the bag's refusal event only between activation and deactivation; each raise starts a
 * timed panel, which the frame update then advances.
 */
#include "inventory/inventory_message_box.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"

namespace Quillfen::UI {

void InventoryMessageBox::OnActivate() {
    if (Player::Inventory* bag = Inventory.Get()) listening.Listen(bag->TextBoxUpdate, *this);
}

void InventoryMessageBox::OnDeactivate() { listening.StopAll(); }

// The text is written before the panel is shown. If the text or the bag is not set, only the
// writing is skipped and the panel's timer still starts.
void InventoryMessageBox::OnEventRaised() {
    if (Engine::UI::Text* text = Text.Get())
        if (const Player::Inventory* bag = Inventory.Get())
            text->text = Localization::LocalizationManager::GetTranslation(bag->ErrorMessage);
    shown.Show(Panel.Get(), ShowSeconds);
}

void InventoryMessageBox::OnFrame() { shown.Tick(Panel.Get(), world().time().frameSeconds()); }

void InventoryMessageBox::Describe(Engine::TypeBuilder<InventoryMessageBox>& t) {
    t.Base<Engine::Component>();
    t.Field("Inventory", &InventoryMessageBox::Inventory);
    t.Field("Panel", &InventoryMessageBox::Panel);
    t.Field("Text", &InventoryMessageBox::Text);
    t.Field("ShowSeconds", &InventoryMessageBox::ShowSeconds);
}

}  // namespace Quillfen::UI
