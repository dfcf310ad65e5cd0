/*
 * Turns floats into their shortest text and back, using either the standard library or
 * hand-written conversions, as QF_FLOAT_CHARCONV_FALLBACK decides at compile time. The
 * hand-written writer searches for the fewest digits that survive a round trip, lays them out in
 * fixed and scientific form and copies the shorter one to the caller's buffer. The reader screens
 * the start of the text itself, then leaves the number to strtof or strtod.
 */
#include "engine/core/std_compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Engine {
namespace CharconvFallback {
namespace {

/// Writes `text` into [first, last) or reports that it does not fit.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    // The size is checked before copying, so a buffer that is too small stays untouched. No
    // terminating zero is written; the returned pointer marks the end.
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

/// The fixed form of `value`, whose shortest digits are d1 d2 ... dn times
/// 10^(exponent - n + 1). A whole number wider than its digits is written
/// exactly, as the standard library does, not padded with zeros.
std::string Fixed(float value, bool negative, const std::string& digits, int exponent) {
    std::string out = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        // Digits "12" with exponent -3 give "0." + "00" + "12", which is 0.0012.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 > n) {
        // The largest float has 39 digits before the point, so 64 characters are enough. The sign
        // is already in `out`, hence the fabs.
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(std::fabs(value)));
        out += exact;
    } else if (exponent + 1 == n) {
        out += digits;
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

std::string Scientific(bool negative, const std::string& digits, int exponent) {
    std::string out = negative ? "-" : "";
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    if (value == 0) return Put(first, last, std::signbit(value) ? "-0" : "0");
    // The fewest significant digits that read back as the same float.
    char text[32];
    // Nine significant digits tell any two floats apart, so the last pass gives a valid text even
    // when every shorter one failed.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    const bool negative = text[0] == '-';
    const char* mantissa = text + (negative ? 1 : 0);
    const char* e = std::strchr(mantissa, 'e');
    std::string digits;
    // "1.5e+01" leaves the digits "15" and the exponent 1, from which Fixed makes "15".
    for (const char* c = mantissa; c < e; ++c)
        if (*c != '.') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(e + 1);
    const std::string fixed = Fixed(value, negative, digits, exponent);
    const std::string scientific = Scientific(negative, digits, exponent);
    // 1000 stays "1000" because "1e+03" is no shorter, while 100000 becomes "1e+05".
    return Put(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

// With `single` the text is rounded straight to float; going through double would round twice and
// could end on a neighbouring float. `value` is left alone on failure.
std::from_chars_result FromChars(const char* first, const char* last, double& value, bool single) {
    const auto invalid = std::from_chars_result{first, std::errc::invalid_argument};
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // strtod would take blanks, a '+' and hexadecimal; from_chars takes none of them.
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return invalid;
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = 0;
        return {p + 1, std::errc()};  // the "0" alone, as from_chars reads it
    }
    // strtof and strtod read up to a terminating zero, which [first, last) need not have, so they
    // get a copy.
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = single ? static_cast<double>(std::strtof(text.c_str(), &end)) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return invalid;
    // `end` points into the copy; its offset is carried over to the caller's range.
    const char* stop = first + (end - text.c_str());
    // ERANGE may also be reported for a subnormal result, which is still a usable number, so only
    // infinity and zero are refused.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace CharconvFallback

#if QF_FLOAT_CHARCONV_FALLBACK
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return CharconvFallback::ToChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    double wide = 0;
    auto result = CharconvFallback::FromChars(first, last, wide, true);
    if (result.ec == std::errc()) value = static_cast<float>(wide);
    return result;
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return CharconvFallback::FromChars(first, last, value, false);
}
#else
std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace Engine
