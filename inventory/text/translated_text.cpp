/*
 * Builds the numbered translation keys of item kinds and looks texts up in the localization
 * manager.
 */
#include "inventory/text/translated_text.h"

#include "localization/localization_manager.h"

namespace Quillfen::Player {

std::string TranslatedText(std::string_view key) { return Localization::LocalizationManager::GetTranslation(key); }

namespace {
// Used both to build keys and to describe them in the rules below, so the key check and the
// lookups agree on the spelling.
constexpr const char* kItemNamePrefix = "ItemID_";
constexpr const char* kItemDescriptionPrefix = "ItemDescription_";
}  // namespace

std::string ItemNameKey(int id) { return kItemNamePrefix + std::to_string(id); }
std::string ItemDescriptionKey(int id) { return kItemDescriptionPrefix + std::to_string(id); }

Localization::NumberedKeyRule ItemNameKeyRule() { return {kItemTypeName, "ID", kItemNamePrefix, "item name"}; }
Localization::NumberedKeyRule ItemDescriptionKeyRule() {
    return {kItemTypeName, "ID", kItemDescriptionPrefix, "item description"};
}

}  // namespace Quillfen::Player
