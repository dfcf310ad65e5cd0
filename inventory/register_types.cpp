#include "inventory/register_types.h"

#include "engine/reflect/describe.h"
#include "inventory/campfire.h"
#include "inventory/inventory.h"
#include "inventory/inventory_message_box.h"
#include "inventory/item.h"
#include "inventory/item_flags.h"
#include "inventory/item_list.h"

namespace Quillfen {

void RegisterInventoryTypes(Engine::TypeRegistry& registry) {
    Engine::Register<Player::Item>(registry, "Quillfen.Player.Item");
    Engine::Register<Player::Campfire>(registry, "Quillfen.Player.Campfire");
    Engine::Register<Player::ItemList>(registry, "Quillfen.Player.ItemList");
    Engine::Register<Player::Inventory>(registry, "Quillfen.Player.Inventory");
    Engine::Register<Player::IsUsingItem>(registry, "Quillfen.Player.IsUsingItem");
    Engine::Register<Player::PickingUpBool>(registry, "Quillfen.Player.PickingUpBool");
    Engine::Register<Player::InTutorialBool>(registry, "Quillfen.Player.InTutorialBool");
    Engine::Register<UI::InventoryMessageBox>(registry, "Quillfen.UI.InventoryMessageBox");
}

}  // namespace Quillfen
