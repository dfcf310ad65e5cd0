/*
 * Checks how an error message is turned into a line of the text it is about. ErrorLine takes a
 * line number given in the message, or else looks for the named id and then the field after it,
 * and gives 0 when that leads nowhere.
 */
#include "tools/content/error_line.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    const char* message;
    int line;
};

constexpr const char* kScene =
    "{\"objects\": [\n"
    "  {\"id\": 1, \"name\": \"Hero\",\n"
    "   \"components\": [\n"
    "     {\"type\": \"Test.Wiring\", \"id\": 10, \"fields\": {\"Other\": 1,\n"
    "      \"Speed\": \"fast\"}}]},\n"
    "  {\"id\": 100, \"name\": \"Speed\"}]}\n";

TEST(ErrorLine, FindsThePlaceTheMessageNames) {
    const Case cases[] = {
        {"a parse error's own line", "scenes/X.scene: line 4, column 7: syntax error", 4},
        {"the field after the component's id",
         "scenes/X.scene: object 'Hero' (id 1), component Test.Wiring (id 10), field 'Speed': expected a number", 5},
        {"the object's id alone", "scenes/X.scene: object 'Hero' (id 1): duplicate id", 2},
        {"an object further down, not one whose id starts alike", "scenes/X.scene: object (id 100): broken", 6},
        {"the last name of a field path", "scenes/X.scene: component (id 10), field 'List[2].Speed': too big", 5},
        {"a field without an id, from the top", "assets/A.asset, field 'Other': expected a number", 4},
        {"nothing to find", "scenes/X.scene: the file is empty", 0},
        {"an id the text lacks", "scenes/X.scene: object (id 7): broken", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentTool::ErrorLine(c.message, kScene), c.line) << c.what;
}

}  // namespace
