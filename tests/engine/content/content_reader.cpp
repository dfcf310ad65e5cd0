// How content messages show a value: a bounded prefix, whatever the value holds.
#include "engine/content/content_reader.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

using namespace Engine;

namespace {

/// True when `text` is whole UTF-8: no sequence is cut or stray.
bool WholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0xA9 matches no pattern and gives 0.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The remaining bytes must look like 10xxxxxx: 0xA9 & 0xC0 is 0x80, so it passes.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

TEST(EngineCoreContentReader, ShownValuesAreCutToWholeCharacters) {
    // Seventy characters make 140 bytes, well past the limit of 60. The leading x in the third
    // case moves the character boundaries to odd offsets, so a cut at a fixed byte would split a
    // character in one case or the other.
    std::string accents;
    for (int i = 0; i < 70; ++i) accents += "\xc3\xa9";  // é, two bytes each
    const struct {
        const char* what;
        Json value;
    } cases[] = {
        {"a long text", Json(accents)},
        {"a long key", Json::object({{accents, 1}})},
        {"a text cut at an odd byte", Json("x" + accents)},
        {"a list of texts", Json::array({accents, accents})},
    };
    for (const auto& c : cases) {
        const std::string shown = ShownJson(c.value);
        // The 60 bytes include the closing dots.
        EXPECT_LE(shown.size(), 60u) << c.what;
        EXPECT_TRUE(WholeUtf8(shown)) << c.what << ": " << shown;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.what;
        NamedPlace place("file.asset");
        try {
            ThrowExpected(place, "a number", c.value);
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("file.asset: expected a number, found "), std::string::npos) << e.what();
        }
    }
}

}  // namespace
