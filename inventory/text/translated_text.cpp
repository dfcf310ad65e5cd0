#include "inventory/text/translated_text.h"

#include "localization/localization_manager.h"

namespace Quillfen::Player {

std::string TranslatedText(std::string_view key) { return Localization::LocalizationManager::GetTranslation(key); }

namespace {
constexpr const char* kItemNamePrefix = "ItemID_";
}  // namespace

std::string ItemNameKey(int id) { return kItemNamePrefix + std::to_string(id); }

Localization::NumberedKeyRule ItemNameKeyRule() { return {kItemTypeName, "ID", kItemNamePrefix, "item name"}; }

}  // namespace Quillfen::Player
