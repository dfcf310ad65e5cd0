/*
 * Binds the C++ types of the item subsystem to the text names they are known by in the type
 * registry. One function makes all the bindings, one Register call per type, and keeps no state of
 * its own. Each name is a string independent of the C++ identifier, so renaming a class leaves its
 * registered name as it was, while editing a string changes which name a lookup has to use.
 */
#include "inventory/register_types.h"

#include "engine/reflect/describe.h"
#include "inventory/campfire.h"
#include "inventory/inventory.h"
#include "inventory/inventory_message_box.h"
#include "inventory/item.h"
#include "inventory/item_flags.h"
#include "inventory/item_list.h"
#include "inventory/taps/add_to_variable.h"
#include "inventory/taps/receiver_tap.h"
#include "inventory/ui/drag_and_drop.h"
#include "inventory/ui/inventory_ui_updater.h"
#include "inventory/ui/show_hide_on_event.h"
#include "inventory/text/translated_text.h"
#include "inventory/use/item_use.h"
#include "inventory/use/item_use_tutorial.h"

namespace Quillfen {

void RegisterInventoryTypes(Engine::TypeRegistry& registry) {
    // Item takes its name from kItemTypeName because the translation key rules name the same type;
    // one constant keeps the two in step.
    Engine::Register<Player::Item>(registry, Player::kItemTypeName);
    Engine::Register<Player::Campfire>(registry, "Quillfen.Player.Campfire");
    Engine::Register<Player::ItemList>(registry, "Quillfen.Player.ItemList");
    Engine::Register<Player::Inventory>(registry, "Quillfen.Player.Inventory");
    Engine::Register<Player::IsUsingItem>(registry, "Quillfen.Player.IsUsingItem");
    Engine::Register<Player::PickingUpBool>(registry, "Quillfen.Player.PickingUpBool");
    Engine::Register<Player::InTutorialBool>(registry, "Quillfen.Player.InTutorialBool");
    Engine::Register<UI::InventoryMessageBox>(registry, "Quillfen.UI.InventoryMessageBox");
    // ReceiverTap, the base of these two, has no entry of its own.
    Engine::Register<Player::PlayerItemRaycast>(registry, "Quillfen.Player.PlayerItemRaycast");
    Engine::Register<Player::KidItemRaycast>(registry, "Quillfen.Player.KidItemRaycast");
    Engine::Register<Player::AddToPlayerVariable>(registry, "Quillfen.Player.AddToPlayerVariable");
    Engine::Register<Player::AddToKidVariable>(registry, "Quillfen.Player.AddToKidVariable");
    // This class sits in the global namespace, so its name carries no Quillfen prefix; the same
    // goes for DragAndDrop and the split and flash types below.
    Engine::Register<::AddToGroundVariable>(registry, "AddToGroundVariable");
    Engine::Register<Player::ItemUse>(registry, "Quillfen.Player.ItemUse");
    Engine::Register<Player::ItemUseTutorial>(registry, "Quillfen.Player.ItemUseTutorial");
    Engine::Register<Player::InventoryUIUpdater>(registry, "Quillfen.Player.InventoryUIUpdater");
    Engine::Register<::DragAndDrop>(registry, "DragAndDrop");
    Engine::Register<::SplitItemButtonStart>(registry, "SplitItemButtonStart");
    Engine::Register<::SplitItemButtonEnd>(registry, "SplitItemButtonEnd");
    Engine::Register<::StartFlashItem>(registry, "StartFlashItem");
    Engine::Register<::EndFlashItem>(registry, "EndFlashItem");
}

}  // namespace Quillfen
