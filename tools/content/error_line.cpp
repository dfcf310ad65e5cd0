#include "tools/content/error_line.h"

#include <algorithm>
#include <regex>
#include <string>

namespace ContentTool {
namespace {

int LineAt(const std::string& text, std::ptrdiff_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

/// What the last match of `pattern` in `message` captured, or empty.
std::string LastCapture(const std::string& message, const std::regex& pattern) {
    std::string found;
    for (auto it = std::sregex_iterator(message.begin(), message.end(), pattern); it != std::sregex_iterator(); ++it)
        found = (*it)[1].str();
    return found;
}

/// Offset of the first match of `pattern` in `text` at or after `from`, or -1.
std::ptrdiff_t Find(const std::string& text, const std::string& pattern, std::ptrdiff_t from) {
    std::smatch at;
    if (!std::regex_search(text.begin() + from, text.end(), at, std::regex(pattern))) return -1;
    return from + at.position(0);
}

}  // namespace

int ErrorLine(std::string_view messageView, std::string_view textView) {
    static const std::regex lineMention(R"(\bline (\d{1,9})\b)");
    static const std::regex idMention(R"(\(id (-?\d{1,18})\))");
    // The last plain name of a field path ('Items[2].Name' is 'Name').
    static const std::regex fieldMention(R"(field '(?:[^']*[.\]])?([A-Za-z_][A-Za-z0-9_]*)[^']*')");
    const std::string message(messageView), text(textView);
    if (const std::string line = LastCapture(message, lineMention); !line.empty()) return std::stoi(line);
    std::ptrdiff_t at = 0;
    if (const std::string id = LastCapture(message, idMention); !id.empty())
        at = Find(text, "\"id\"\\s*:\\s*" + id + "(?![0-9.])", 0);
    if (at < 0) return 0;
    if (const std::string field = LastCapture(message, fieldMention); !field.empty())
        if (const std::ptrdiff_t key = Find(text, "\"" + field + "\"\\s*:", at); key >= 0) return LineAt(text, key);
    return at > 0 ? LineAt(text, at) : 0;
}

}  // namespace ContentTool
