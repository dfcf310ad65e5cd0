#include "inventory/text/translated_text.h"

#include <array>
#include <utility>

namespace Quillfen::Player {

namespace {

// The English texts of the item keys, until the translation tables serve them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kEnglish{{
    {"ItemID_0", "Bread"},
    {"ItemID_1", "Apple"},
    {"ItemID_2", "Berries"},
    {"ItemID_3", "Water flask"},
    {"ItemID_4", "Bandage"},
    {"ItemID_5", "Herbs"},
    {"ItemID_6", "Blanket"},
    {"ItemID_7", "Wooden horse"},
    {"stats_health", "Health"},
    {"stats_stamina", "Stamina"},
    {"stats_moral", "Morale"},
}};

}  // namespace

std::string TranslatedText(std::string_view key) {
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    return std::string(key);
}

}  // namespace Quillfen::Player
