/*
 * Finds the placeholders in a translated text with one pass from left to right. ReadPlaceholders
 * stops at the first fault and returns its message, so an empty optional means success.
 * PlaceholderNames builds on it to give a list that can be compared between languages whatever the
 * word order.
 */
#include "localization/placeholders.h"

#include <algorithm>

namespace Quillfen::Localization {

namespace {

// ASCII alone, whatever the locale: the bytes of an accented UTF-8 letter are refused.
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

// The results are views into `text`, which must outlive them. After a fault, `out` still holds the
// placeholders found before it.
std::optional<std::string> ReadPlaceholders(std::string_view text, std::vector<Placeholder>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested first, so "{{count}}" is plain text and gives no placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '}') return "a '}' at byte " + std::to_string(i + 1) + " closes no placeholder (write '}}' for a brace)";
        if (c != '{') continue;
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) return "the placeholder at byte " + std::to_string(i + 1) + " is not closed: expected '}'";
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        // For "{count:00}" starting at offset 5 the name is "count", the pattern "00", begin 5 and
        // end 15.
        Placeholder p{inside.substr(0, colon), colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1), i, close + 1};
        if (p.name.empty() || !std::all_of(p.name.begin(), p.name.end(), IsNameChar))
            return "the placeholder '{" + std::string(inside) + "}' at byte " + std::to_string(i + 1) +
                   " needs a name of letters, digits and '_' (write '{{' for a brace)";
        out.push_back(p);
        i = close;
    }
    return std::nullopt;
}

std::vector<std::string> PlaceholderNames(std::string_view text) {
    std::vector<Placeholder> found;
    std::vector<std::string> names;
    // A returned message means malformed text, and the names are still empty here.
    if (ReadPlaceholders(text, found)) return names;
    for (const Placeholder& p : found) names.emplace_back(p.name);
    // std::unique drops neighbouring repeats alone, so equal names must be brought together first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace Quillfen::Localization
