/*
 * Fills the placeholders of a translated line with values, writing into a buffer of fixed size.
 * The scan goes from one opening brace to the next, copies the text between as literal and hands
 * the write position through each helper, which returns the new one. Text that does not fit is cut
 * off, no terminator is added, and the result is the number of characters written. A placeholder
 * that cannot be filled appears in the output as it was written.
 */
#include "story/line_text.h"

#include <algorithm>
#include <cmath>

#include "devtools/format/string_formatter.h"

namespace Quillfen::Story {

namespace {

using Engine::Dialogue::LineValue;
using Engine::Dialogue::ValueKind;

/// Copies `text` to out[at...], cut off at the end; the position after it.
int Copy(std::span<char> out, int at, std::string_view text) {
    // Needs at between 0 and out.size(); beyond that the unsigned subtraction would wrap.
    const auto n = static_cast<int>(std::min(text.size(), out.size() - static_cast<std::size_t>(at)));
    std::copy_n(text.data(), n, out.data() + at);
    return at + n;
}

/// "{0}" or "{0:pattern}" in `format`, which holds 80 characters; empty when the pattern is longer.
std::string_view FormatFor(std::string_view pattern, std::span<char, 80> format) {
    // The 4 covers "{0:" and "}", so a pattern may have up to 76 characters. The returned view
    // points into the caller's buffer.
    if (pattern.size() + 4 > format.size()) return {};
    int n = Copy(format, 0, pattern.empty() ? "{0" : "{0:");
    n = Copy(format, n, pattern);
    n = Copy(format, n, "}");
    return std::string_view(format.data(), static_cast<std::size_t>(n));
}

int WriteValue(std::span<char> out, int at, const Engine::Dialogue::Value& value, std::string_view pattern) {
    char formatBuffer[80];
    const std::string_view format = FormatFor(pattern, formatBuffer);
    if (format.empty()) return -1;
    switch (value.Kind()) {
        case ValueKind::Number: {
            const float number = value.AsNumber();
            const bool whole = std::isfinite(number) && std::fabs(number) < 2.0e9f && number == std::trunc(number);
            // A point in the pattern, or a fraction without a pattern, keeps the float. So 3
            // prints as an int, 2.5 as a float, and 2.6 with the pattern "00" is rounded to 3
            // first.
            const bool decimals = pattern.find('.') != std::string_view::npos || (pattern.empty() && !whole);
            if (decimals) return StringFormatter::Write(out, at, format, number);
            // Clamping keeps the rounded number inside int range; NaN and infinities become 0
            // here.
            return StringFormatter::Write(out, at, format, static_cast<int>(std::lround(std::isfinite(number) ? std::clamp(number, -2.0e9f, 2.0e9f) : 0.0f)));
        }
        case ValueKind::String: return StringFormatter::Write(out, at, format, value.TextView());
        case ValueKind::Bool: return StringFormatter::Write(out, at, format, std::string_view(value.AsBool() ? "true" : "false"));
        default: return StringFormatter::Write(out, at, format, std::string_view("null"));
    }
}

const LineValue* Find(std::span<const LineValue> values, std::string_view name) {
    // With duplicate names the first entry wins.
    for (const LineValue& v : values)
        if (v.Name == name) return &v;
    return nullptr;
}

/// Literal text between placeholders, with "{{" and "}}" as single braces.
int CopyLiteral(std::span<char> out, int at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the first brace of a pair so that the second is copied; a single brace is copied
        // as it is.
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) ++i;
        at = Copy(out, at, text.substr(i, 1));
    }
    return at;
}

}  // namespace

int FillLineText(std::span<char> out, std::string_view translated, std::span<const LineValue> values) {
    std::size_t from = 0;
    int at = 0;
    while (from < translated.size()) {
        const std::size_t open = translated.find('{', from);
        const bool escaped = open != std::string_view::npos && open + 1 < translated.size() && translated[open + 1] == '{';
        const std::size_t close = open == std::string_view::npos || escaped ? std::string_view::npos : translated.find('}', open);
        if (escaped) {
            // Both braces go into one call, since CopyLiteral only merges a pair it sees whole,
            // and the scan resumes behind them.
            at = CopyLiteral(out, at, translated.substr(from, open + 2 - from));
            from = open + 2;
            continue;
        }
        // No further placeholder, or one that is never closed: the rest is literal text.
        if (close == std::string_view::npos) return CopyLiteral(out, at, translated.substr(from));
        at = CopyLiteral(out, at, translated.substr(from, open - from));
        const std::string_view inside = translated.substr(open + 1, close - open - 1);
        // Only the first colon separates, so "gold:0.0" is the name "gold" with the pattern "0.0",
        // and later colons belong to the pattern.
        const std::size_t colon = inside.find(':');
        const LineValue* value = Find(values, inside.substr(0, colon));
        int written = -1;
        if (value) {
            try {
                written = WriteValue(out, at, value->Value, colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1));
            } catch (const FormatError&) {
                written = -1;
            }
        }
        // On failure at has not moved, so the copied placeholder overwrites whatever was partly
        // written. "Hi {who}, {{x}}" with who as "Ann" gives "Hi Ann, {x}" and 11; without that
        // value, "{who}" stays.
        at = written >= 0 ? written : Copy(out, at, translated.substr(open, close + 1 - open));
        from = close + 1;
    }
    return at;
}

}  // namespace Quillfen::Story
