#pragma once
// The one place the item subsystem turns a translation key ("ItemID_3",
// "stats_health") into the text the player reads. Every label of the slot row
// and the description panel goes through it.
#include <string>
#include <string_view>

#include "localization/key_check.h"

namespace Quillfen::Player {

/// The text of `key` in the player's language (the localization manager's table).
std::string TranslatedText(std::string_view key);

/// The described type name of item kinds.
inline constexpr const char* kItemTypeName = "Quillfen.Player.Item";
/// The translation key of the name of item kind `id` ("ItemID_3").
std::string ItemNameKey(int id);
/// The translation key of the description of item kind `id` ("ItemDescription_3").
std::string ItemDescriptionKey(int id);
/// How item records name their keys, for the translation key check.
Localization::NumberedKeyRule ItemNameKeyRule();
Localization::NumberedKeyRule ItemDescriptionKeyRule();

}  // namespace Quillfen::Player
