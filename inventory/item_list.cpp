/*
 * Checks the master list once it is loaded and describes its one field to the reflection system.
 * The check only logs warnings: a misplaced or empty entry stays where it is.
 */
#include "inventory/item_list.h"

#include <string>

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void ItemList::OnAfterLoad() {
    for (std::size_t i = 0; i < AllItems.size(); ++i) {
        const Item* kind = AllItems[i].Get();
        // Emptiness is tested first because the ID test reads through the pointer.
        if (!kind)
            Engine::Log::Warning(path() + ": field 'AllItems' entry " + std::to_string(i) + " is empty", this);
        else if (kind->ID != static_cast<int>(i))
            Engine::Log::Warning(path() + ": field 'AllItems' entry " + std::to_string(i) + " is '" + kind->path() +
                                     "' with ID " + std::to_string(kind->ID) +
                                     "; an item's ID must be its position in the list",
                                 this);
    }
}

void ItemList::Describe(Engine::TypeBuilder<ItemList>& t) {
    t.Base<Engine::Asset>();
    t.Field("AllItems", &ItemList::AllItems);
}

}  // namespace Quillfen::Player
