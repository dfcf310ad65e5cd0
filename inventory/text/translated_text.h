#pragma once
// The one place the item subsystem turns a translation key ("ItemID_3",
// "stats_health") into the text the player reads. Every label of the slot row
// and the description panel goes through it.
#include <string>
#include <string_view>

namespace Quillfen::Player {

/// The text of `key` in the player's language (the localization manager's table).
std::string TranslatedText(std::string_view key);

}  // namespace Quillfen::Player
