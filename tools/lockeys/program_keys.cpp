/*
 * Returns a hand-kept list of keys that starts off the lockeys check, before the dialogue scripts'
 * keys are appended.
 */
#include "tools/lockeys/program_keys.h"

#include "inventory/inventory.h"

namespace Tools::LocKeys {

std::vector<Quillfen::Localization::UsedKey> ProgramKeys() {
    using Quillfen::Player::Inventory;
    // The bag's keys follow Inventory's constants; the stats_ keys are literals, so renaming one
    // means editing it here too.
    return {
        {Inventory::kTooMuchWeight, "the bag's refusal (weight)"},
        {Inventory::kTooManyItems, "the bag's refusal (slots)"},
        {Inventory::kTooManyInStack, "the bag's refusal (stack)"},
        {"stats_health", "the item description's health line"},
        {"stats_stamina", "the item description's stamina line"},
        {"stats_moral", "the item description's morale line"},
    };
}

}  // namespace Tools::LocKeys
