// Parsing content text: faults are named with their place, nesting is bounded
// before the parser runs, and brackets inside texts are not nesting.
#include "engine/content/json_file.h"

#include <gtest/gtest.h>

#include "engine/content/content_error.h"

using namespace Engine;

namespace {

// Malformed or very deep texts go to ParseContentJson, and the error message is compared whole,
// place included. Nested builds balanced brackets of a given depth, used one past the limit to be
// refused and exactly at the limit to parse.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(EngineCoreJsonFile, FaultsAreNamedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        JsonPosition position;
        const char* message;
    };
    // Columns count from 1 and point at the offending character or the start of the number. In the
    // unclosed case the brace is level 1 and takes up six columns with its key, so the 64th
    // bracket is level 65, at column 70.
    const Case cases[] = {
        {"syntax on a later line", "{\n  \"a\": 1,\n  \"b\": }", JsonPosition::LineAndColumn, "f.json: not valid JSON (line 3, column 8)"},
        {"overflow", "{\"a\": [1, 2],\n \"b\": -1e400}", JsonPosition::LineAndColumn,
         "f.json: number -1e400 is out of range (line 2, column 7)"},
        {"one level too deep", Nested(kMaxContentDepth + 1), JsonPosition::LineAndColumn,
         "f.json: nested deeper than 64 levels (line 1, column 65)"},
        {"deep and unclosed", "{\"a\": " + std::string(100000, '['), JsonPosition::LineAndColumn,
         "f.json: nested deeper than 64 levels (line 1, column 70)"},
        {"without a position", "{\"frame\": 1e999}", JsonPosition::None, "f.json: number 1e999 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseContentJson(c.text, "f.json", c.position);
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(EngineCoreJsonFile, TheDeepestAllowedNestingAndBracketsInTextsParse) {
    EXPECT_EQ(ParseContentJson(Nested(kMaxContentDepth), "f.json").dump(), Nested(kMaxContentDepth));
    // Brackets and escaped quotes inside a text are characters, not nesting.
    const std::string text = "{\"a\": \"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}";
    // The escaped quote becomes one character, so the text holds 200 + 1 + 200 = 401.
    EXPECT_EQ(ParseContentJson(text, "f.json")["a"].get<std::string>().size(), 401u);
}

}  // namespace
