/*
 * Converts floats to text and back; parsing trims blanks and a leading plus, then demands that all
 * the rest be one number.
 */
#include "core/save/float_text.h"

#include <charconv>
#include <system_error>

#include "engine/core/std_compat.h"

namespace Quillfen {

std::string FloatText(float value) {
    char buffer[32];
    auto result = Engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    // The text ends at result.ptr, so no terminating zero is needed.
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloatText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto result = Engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    // "1.5x" stops at the x, short of the end, and gives nothing rather than 1.5.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace Quillfen
