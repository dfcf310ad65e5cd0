#pragma once
// Placeholders in a translated text: "{count}" or "{count:00}" (a pattern for
// the allocation-free formatter after ':'), filled when the text is shown;
// "{{" and "}}" stand for single braces. Every table's text of a key must hold
// the same placeholders, so a translation can neither drop nor invent a value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Localization {

struct Placeholder {
    std::string_view name;     ///< Letters, digits and '_' ("count").
    std::string_view pattern;  ///< After ':', empty when none ("00", "#.##").
    std::size_t begin = 0;     ///< Offset of '{' in the text.
    std::size_t end = 0;       ///< Offset after '}'.
};

/// The placeholders of `text` in order into `out`; a message saying what is
/// wrong for a brace that opens no placeholder or one that is not closed.
std::optional<std::string> ReadPlaceholders(std::string_view text, std::vector<Placeholder>& out);

/// The placeholder names of `text`, sorted and without repeats; empty for a malformed text.
std::vector<std::string> PlaceholderNames(std::string_view text);

}  // namespace Quillfen::Localization
