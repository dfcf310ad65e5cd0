// The float conversions written without the standard library's, held to it.
#include "engine/core/std_compat.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Sends both implementations through the same buffer so that callers can compare two strings.
// to_chars writes no terminator, hence the string is built from the start and end pointers.
std::string Shortest(float value, bool fallback) {
    char buffer[64];
    auto [end, ec] = fallback ? CharconvFallback::ToChars(buffer, buffer + sizeof buffer, value)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

TEST(StdCompat, FloatTextIsTheStandardLibrarysShortestText) {
    // Covers both zeros, the smallest subnormal (1e-45), the largest finite float, sizes where
    // fixed and scientific notation compete, and the infinities.
    const float values[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 100.0f, 1e6f, 123456789.0f, 1.25e-5f, 0.001f, 3.14159265f,
                            65504.0f, 1e-45f, 3.4028235e38f, 7.0f / 3.0f, -2.5e10f, 0.3f, 1e21f, 9.999999e-7f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : values) EXPECT_EQ(Shortest(v, true), Shortest(v, false)) << v;
    // Every float of a few wide sweeps, not only the handpicked ones.
    for (float v = 1e-7f; v < 1e9f; v *= 1.37f) EXPECT_EQ(Shortest(v, true), Shortest(v, false)) << v;
    // Compared as text, since a NaN does not equal itself.
    EXPECT_EQ(Shortest(std::nanf(""), true), Shortest(std::nanf(""), false));
}

TEST(StdCompat, FloatTextThatDoesNotFitIsRefused) {
    char buffer[3];
    // "1234.5" needs six characters and the buffer has three. On refusal the returned pointer must
    // be the end of the buffer, as with std::to_chars.
    auto result = CharconvFallback::ToChars(buffer, buffer + sizeof buffer, 1234.5f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(StdCompat, ReadingFloatsAgreesWithTheStandardLibrary) {
    // Includes text that is refused ("+1", leading spaces, nothing at all), text read only in part
    // ("0x10" stops after the 0, "1e" after the 1), and numbers too large for a float but not for
    // a double (1e39).
    const std::string_view texts[] = {"0",    "-0",    "1.5",  "  1",  "+1",   "0x10", "1e5x", ".5",  "5.",
                                      "1e",   "-",     "",     "abc",  "inf",  "-inf", "nan",  "1e39", "1e-50",
                                      "3.4028235e38", "12.5 apples", "1e400", "-.25e+2", "e5", "0.1"};
    for (std::string_view text : texts) {
        for (bool single : {true, false}) {
            double ours = -7, theirs = -7;
            float theirsFloat = -7;
            auto a = CharconvFallback::FromChars(text.data(), text.data() + text.size(), ours, single);
            std::from_chars_result b{};
            if (single) {
                // The standard function takes its precision from the argument's type, so the
                // single case needs a real float, which is then widened without loss. For "0.1"
                // both sides must hold the float nearest 0.1, not the double.
                b = std::from_chars(text.data(), text.data() + text.size(), theirsFloat);
                theirs = theirsFloat;
            } else {
                b = std::from_chars(text.data(), text.data() + text.size(), theirs);
            }
            EXPECT_EQ(a.ec, b.ec) << "'" << text << "' single " << single;
            EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "' single " << single;
            // Values are compared only after a successful read; error code and stopping point must
            // agree for refused text too.
            if (a.ec == std::errc() && !std::isnan(theirs)) EXPECT_EQ(ours, theirs) << "'" << text << "'";
        }
    }
}

}  // namespace
}  // namespace Engine
