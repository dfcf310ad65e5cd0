/*
 * Scans a composite format on behalf of StringFormatter's write loop. NextPlaceholder copies
 * literal text until it has read one placeholder, the loop converts the argument it names, then
 * calls again. Both positions, f and dst, are passed by reference, so each call resumes where the
 * last call and the conversion stopped.
 */
#include "devtools/format/string_formatter.h"

#include <stdexcept>

namespace StringFormatterDetail {
namespace {

/// An optional '-' and decimal digits; no digits read as 0.
int ReadNum(const char*& f, const char* formatEnd) {
    bool negative = false;
    if (f < formatEnd && *f == '-') {
        negative = true;
        ++f;
    }
    int value = 0;
    while (f < formatEnd && *f >= '0' && *f <= '9') {
        // Further digits are consumed but ignored once the value has nine, so it stays at or below
        // 999999999 and cannot overflow.
        if (value < 100000000) value = value * 10 + (*f - '0');
        ++f;
    }
    return negative ? -value : value;
}

/// Length of the run of `c` at `f`.
int CountChar(const char*& f, const char* formatEnd, char c) {
    int n = 0;
    while (f < formatEnd && *f == c) {
        ++n;
        ++f;
    }
    return n;
}

}  // namespace

bool NextPlaceholder(const char*& f, const char* formatEnd, char*& dst, const char* end, int& index,
                     FormatSpec& spec) {
    // A full buffer ends the scan, so a malformed placeholder beyond that point does not throw.
    while (f < formatEnd && dst < end) {
        const char c = *f++;
        if (c == '}') {
            if (f == formatEnd || *f != '}') throw FormatError("You must escape curly braces");
            ++f;
            *dst++ = '}';
        } else if (c != '{') {
            *dst++ = c;
        } else if (f < formatEnd && *f == '{') {
            ++f;
            *dst++ = '{';
        } else {
            // The caller reuses one spec for all placeholders; without the reset a width from the
            // previous one would carry over.
            spec = FormatSpec{};
            index = ReadNum(f, formatEnd);
            if (f < formatEnd && *f == ',') {
                ++f;
                spec.argWidth = ReadNum(f, formatEnd);
            }
            if (f < formatEnd && *f == ':' && f + 1 < formatEnd) {
                ++f;
                const char pattern = *f;
                // "##.###" gives integerWidth 2 and fractWidth 3; "000" gives integerWidth 3 with
                // leadingZero.
                spec.integerWidth = CountChar(f, formatEnd, pattern);
                spec.leadingZero = pattern == '0';
                if (f < formatEnd && *f == '.') {
                    ++f;
                    spec.fractWidth = CountChar(f, formatEnd, pattern);
                }
            }
            while (f < formatEnd && *f != '}') ++f;
            if (f == formatEnd) throw FormatError("Invalid format. Missing '}'?");
            ++f;
            // The caller's switch sends every index above 4 to the sixth argument, so 7 has to be
            // stopped here.
            if (index < 0 || index > 5) throw FormatIndexError(index);
            return true;
        }
    }
    return false;
}

void ThrowNoConverter(int index) {
    throw FormatError("No converter for the type of argument " + std::to_string(index));
}

void ThrowBadStart(int destIdx, std::size_t length) {
    throw std::out_of_range("Write position " + std::to_string(destIdx) + " is outside the buffer of " +
                            std::to_string(length) + " characters");
}

}  // namespace StringFormatterDetail
