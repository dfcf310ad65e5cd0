#include "devtools/format/converter.h"

#include <algorithm>
#include <cmath>

Converter Converter::instance;

namespace {

/// Values past this are printed as this: the integer and decimal parts are computed in 32 bits.
constexpr float k_MaxConvertible = 2147483520.0f;  // the largest float below 2^31
constexpr int k_MaxDecimals = 9;

int DigitCount(std::uint32_t magnitude) {
    int n = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++n;
    }
    return n;
}

/// The digit writer behind ConvertInt, with the sign apart so that -0.5 keeps its minus.
bool WriteField(char*& dst, const char* end, std::uint32_t magnitude, bool negative, int argWidth, int integerWidth,
                bool leadingZero) {
    const int digits = DigitCount(magnitude);
    const int field = std::max(digits, integerWidth) + (negative ? 1 : 0);
    const int total = std::max(field, argWidth);
    if (total > end - dst) return false;

    char* p = dst + total;
    dst = p;
    for (int i = 0; i < digits; ++i) {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int i = digits; i < integerWidth; ++i) *--p = leadingZero ? '0' : ' ';
    if (negative) *--p = '-';
    for (int i = field; i < total; ++i) *--p = ' ';
    return true;
}

}  // namespace

bool Converter::ConvertInt(char*& dst, const char* end, int value, int argWidth, int integerWidth, bool leadingZero) {
    const bool negative = value < 0;
    const std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    return WriteField(dst, end, magnitude, negative, argWidth, integerWidth, leadingZero);
}

bool Converter::Convert(char*& dst, const char* end, int value, const FormatSpec& formatSpec) {
    return ConvertInt(dst, end, value, formatSpec.argWidth, formatSpec.integerWidth, formatSpec.leadingZero);
}

bool Converter::Convert(char*& dst, const char* end, std::uint8_t value, const FormatSpec& formatSpec) {
    return ConvertInt(dst, end, value, formatSpec.argWidth, formatSpec.integerWidth, formatSpec.leadingZero);
}

bool Converter::Convert(char*& dst, const char* end, float value, const FormatSpec& formatSpec) {
    const int fractWidth = std::clamp(formatSpec.fractWidth == 0 ? 2 : formatSpec.fractWidth, 1, k_MaxDecimals);
    int scale = 1;
    for (int i = 0; i < fractWidth; ++i) scale *= 10;

    const bool negative = std::signbit(value) && value != 0;
    // NaN reads as 0; magnitudes past 32 bits are held at the largest printable value.
    const float magnitude = std::isnan(value) ? 0.0f : std::min(std::fabs(value), k_MaxConvertible);
    const auto integerPart = static_cast<std::uint32_t>(std::floor(magnitude));
    // The product is taken in float, as the value is: 3.05f * 100 is 305, not 304.99.
    const float scaled = std::min(magnitude * static_cast<float>(scale), k_MaxConvertible);
    const auto decimals = static_cast<std::uint32_t>(std::floor(scaled)) % static_cast<std::uint32_t>(scale);

    // The sign goes with the integer part, also when that part is 0.
    if (!WriteField(dst, end, integerPart, negative, formatSpec.argWidth - fractWidth - 1, formatSpec.integerWidth,
                    formatSpec.leadingZero))
        return false;
    if (dst == end) return false;
    *dst++ = '.';
    return WriteField(dst, end, decimals, false, fractWidth, fractWidth, true);
}

bool Converter::Convert(char*& dst, const char* end, std::string_view value, const FormatSpec& formatSpec) {
    const int length = static_cast<int>(value.size());
    const int pad = std::abs(formatSpec.argWidth) - length;
    if (formatSpec.argWidth > 0)
        for (int i = 0; i < pad; ++i) {
            if (dst == end) return false;
            *dst++ = ' ';
        }
    for (char c : value) {
        if (dst == end) return false;
        *dst++ = c;
    }
    if (formatSpec.argWidth < 0)
        for (int i = 0; i < pad; ++i) {
            if (dst == end) return false;
            *dst++ = ' ';
        }
    return true;
}
