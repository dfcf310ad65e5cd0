/*
 * Checks StringFormatter::Write, which expands placeholders such as {0,6:000} into a caller's
 * fixed buffer from a given position and returns the position where it stopped. Format wraps it
 * for output that succeeds or is cut, ErrorOf for formats that raise a FormatError. The two kinds
 * of trouble are kept apart: a full buffer just ends the output early, while a malformed format or
 * an argument without a converter throws and leaves what was already written.
 */
#include "devtools/format/string_formatter.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

/// Formats into a buffer of `size` characters followed by guard characters
/// that must stay untouched; returns what was written.
template <class... A>
std::string Format(int size, std::string_view format, const A&... args) {
    // Eight guard characters follow the usable part, so a write past the end lands in memory the
    // test owns and can be seen. Writing starts at 0, so the returned position is also the length.
    std::vector<char> storage(static_cast<std::size_t>(size) + 8, '#');
    const int n = StringFormatter::Write(std::span<char>(storage.data(), static_cast<std::size_t>(size)), 0, format,
                                         args...);
    for (std::size_t i = static_cast<std::size_t>(size); i < storage.size(); ++i)
        EXPECT_EQ(storage[i], '#') << "wrote past the end of the buffer";
    return std::string(storage.data(), static_cast<std::size_t>(n));
}

struct Case {
    const char* format;
    std::string expected;
};

TEST(StringFormatter, IntegersRightAlignedWithWidthsAndPatterns) {
    // The pattern is applied first and the width after it: 7 with {0,6:000} becomes "007" and is
    // then padded to "   007". A '0' fills with zeros and a '#' with spaces, and neither cuts a
    // longer number. INT_MIN is included because its magnitude does not fit in an int.
    const struct {
        const char* format;
        int value;
        const char* expected;
    } cases[] = {
        {"{0}", 0, "0"},
        {"{0}", -12, "-12"},
        {"{0}", INT_MIN, "-2147483648"},
        {"{0,5}", 42, "   42"},
        {"{0,-5}|", 42, "42|"},  // left alignment is for strings only
        {"{0:00}", 7, "07"},
        {"{0:000}", -7, "-007"},
        {"{0:###}", 7, "  7"},
        {"{0,6:000}", 7, "   007"},
        {"{0:00}", 12345, "12345"},
        {"FrameNo: {0,7}", 1234, "FrameNo:    1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(64, c.format, c.value), c.expected) << c.format;
}

TEST(StringFormatter, BytesUseTheIntegerDigits) {
    EXPECT_EQ(Format(16, "{0}", std::uint8_t{200}), "200");
    EXPECT_EQ(Format(16, "{0:000}", std::uint8_t{5}), "005");
}

TEST(StringFormatter, FloatsAreCutNotRounded) {
    // Two decimals are the default. 3.05 needs the zero after its point, or it would read 3.5, and
    // -0.5 needs its sign although its whole part is 0, which carries none.
    const struct {
        const char* format;
        float value;
        const char* expected;
    } cases[] = {
        {"{0}", 1.5f, "1.50"},
        {"{0}", 1.999f, "1.99"},
        {"{0}", 3.05f, "3.05"},
        {"{0}", -0.5f, "-0.50"},
        {"{0}", -2.25f, "-2.25"},
        {"{0}", 0.0f, "0.00"},
        {"{0:#.#}", 1.25f, "1.2"},
        {"{0,6:###.##}", 59.5f, " 59.50"},
        {"{0,6:###.##}", 123.456f, "123.45"},
        {"{0,4:#.###}", 1.5f, "1.500"},
        {"{0:00.00}", 3.5f, "03.50"},
        {"{0,8}", -1.5f, "   -1.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(64, c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(StringFormatter, StringsPadLeftOrRight) {
    // A negative width pads on the right and a positive one on the left. A width smaller than the
    // text does not cut it.
    const Case cases[] = {
        {"{0,-15}|", "abc            |"},
        {"{0,5}", "  abc"},
        {"{0,2}", "abc"},
        {"[{0}]", "[abc]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(64, c.format, "abc"), c.expected) << c.format;
    EXPECT_EQ(Format(64, "[{0}]", std::string("text")), "[text]");
    EXPECT_EQ(Format(64, "[{0}]", std::string_view("view")), "[view]");
    // A null pointer prints as empty text, still padded to the width. The cast picks the C string
    // type, since nullptr has a type of its own.
    EXPECT_EQ(Format(64, "[{0,3}]", static_cast<const char*>(nullptr)), "[   ]");
}

TEST(StringFormatter, BracesAndPlainText) {
    const Case cases[] = {
        {"{{}}", "{}"},
        {"a {{0}} b", "a {0} b"},
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(64, c.format), c.expected) << c.format;
}

TEST(StringFormatter, ArgumentsKeepTheirOwnTypes) {
    EXPECT_EQ(Format(64, "{1}-{0}-{1}", 1, "x"), "x-1-x");
    EXPECT_EQ(Format(64, "{0} {1} {2}", 7, 2.5f, "s"), "7 2.50 s");
    EXPECT_EQ(Format(64, "{5}{4}{3}{2}{1}{0}", 0, 1, 2, 3, 4, 5), "543210");
    // The text between placeholders is copied as it stands, and each placeholder has its own width
    // and pattern. 1.125 is cut to 1.12.
    EXPECT_EQ(Format(64, "{0,4:#.###} ({1,4:##.#} +/- {2,4:#.##})", 0.25f, 3.5f, 1.125f), "0.250 ( 3.5 +/- 1.12)");
}

TEST(StringFormatter, OutputIsCutAtTheEndOfTheBuffer) {
    EXPECT_EQ(Format(4, "{0}", 123456), "");       // a number is written whole or not at all
    EXPECT_EQ(Format(4, "ab{0}", 12), "ab12");
    EXPECT_EQ(Format(4, "ab{0}cd", 123), "ab");    // and the output ends there
    EXPECT_EQ(Format(3, "{0}", 1234.5f), "");
    EXPECT_EQ(Format(4, "{0}", 12.5f), "12.");     // room for the point, not for the decimals
    EXPECT_EQ(Format(5, "{0}", "abcdefg"), "abcde");
    // Width 8 puts five spaces before the three letters, and those already fill the buffer.
    EXPECT_EQ(Format(5, "{0,8}", "abc"), "     ");
    EXPECT_EQ(Format(3, "abcdef"), "abc");
    EXPECT_EQ(Format(3, "{0}}}", "ab"), "ab}");
    EXPECT_EQ(Format(0, "{0}", 1), "");
}

TEST(StringFormatter, WritingStartsAtTheGivenPosition) {
    char buf[8] = {'x', 'y', 0, 0, 0, 0, 0, 0};
    // The result is a position, not a count: two digits from position 2 end at 4. At position 7
    // only one place is left, so the number is dropped and 7 comes back unchanged.
    EXPECT_EQ(StringFormatter::Write(buf, 2, "{0}", 42), 4);
    EXPECT_EQ(std::string(buf, 4), "xy42");
    EXPECT_EQ(StringFormatter::Write(buf, 7, "{0}", 42), 7);
    EXPECT_THROW(StringFormatter::Write(buf, 9, "a"), std::out_of_range);
    EXPECT_THROW(StringFormatter::Write(buf, -1, "a"), std::out_of_range);
}

/// The message of the FormatError that `format` raises, and what stood in the buffer by then.
template <class... A>
std::pair<std::string, std::string> ErrorOf(std::string_view format, const A&... args) {
    // The buffer starts zeroed, so reading it as a C string stops right after what was written.
    // The formats used here must stay well below 32 characters of output.
    char buf[32] = {};
    try {
        StringFormatter::Write(buf, 0, format, args...);
    } catch (const FormatError& e) {
        return {e.what(), std::string(buf)};
    }
    return {"no error", std::string(buf)};
}

TEST(StringFormatter, FormatErrorsAreRaisedWithWhatWasWrittenKept) {
    using Result = std::pair<std::string, std::string>;
    EXPECT_EQ(ErrorOf("ab}c"), (Result{"You must escape curly braces", "ab"}));
    EXPECT_EQ(ErrorOf("ab{0", 1), (Result{"Invalid format. Missing '}'?", "ab"}));
    EXPECT_EQ(ErrorOf("ab{0,5:00", 1), (Result{"Invalid format. Missing '}'?", "ab"}));
    // For an argument number out of range the message is just that number. FormatIndexError must
    // stay a kind of FormatError, since ErrorOf catches it as one.
    EXPECT_EQ(ErrorOf("x{6}", 1), (Result{"6", "x"}));
    EXPECT_EQ(ErrorOf("{-1}", 1), (Result{"-1", ""}));
    EXPECT_THROW(StringFormatter::Write(std::span<char>(std::array<char, 4>{}.data(), 4), 0, "{6}", 1), FormatIndexError);
}

TEST(StringFormatter, PlaceholderWithoutAnArgumentOrConverterIsAnError) {
    // The first placeholder and the "=" are already written when the missing argument is met, so
    // "1=" stays in the buffer.
    EXPECT_EQ(ErrorOf("{0}={1}", 1).second, "1=");
    EXPECT_NE(ErrorOf("{0}={1}", 1).first, "no error");
    EXPECT_NE(ErrorOf("{0}").first, "no error");
    EXPECT_NE(ErrorOf("{0}", 2.5).first, "no error");   // double has no converter
    EXPECT_NE(ErrorOf("{0}", 5L).first, "no error");    // nor long
    EXPECT_EQ(ErrorOf("{0}", 2.5).first, "No converter for the type of argument 0");
}

}  // namespace
