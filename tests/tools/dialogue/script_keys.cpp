// The keys of a content folder's scripts, compiled together, with their places.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/dialogue/script_keys.h"

namespace {

// Writes two scripts and a text file into a temporary content folder and checks that the key
// collector returns each line and option text with its place. Then it adds a script that jumps to
// a missing node and runs the collector again over all three. The two good scripts are still there
// in that second run, so empty keys show that one error holds back the keys of the whole set.
TEST(ScriptKeys, LinesAndOptionsOfEveryScriptInPathOrderAndErrorsAsFaults) {
    QuillfenTest::TempDir content("script-keys");
    std::filesystem::create_directories(content.path() / "dialogue" / "road");
    std::ofstream(content.path() / "dialogue" / "Well.dialogue")
        << "title: Well_O\n---\nwell.greeting\n-> well.drink\n    <<jump Road_O>>\n-> well.leave\n===\n";
    std::ofstream(content.path() / "dialogue" / "road" / "Road.dialogue") << "title: Road_O\n---\nroad.dust\n===\n";
    std::ofstream(content.path() / "notes.txt") << "not a script\n";

    std::vector<DialogueTool::ScriptKey> keys;
    std::vector<std::string> faults;
    DialogueTool::CollectScriptKeys(content.path(), keys, faults);
    EXPECT_TRUE(faults.empty());
    // Well comes before road because an uppercase W sorts before a lowercase r.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"well.greeting", "dialogue/Well.dialogue:3:1"},
        {"well.drink", "dialogue/Well.dialogue:4:4"},
        {"well.leave", "dialogue/Well.dialogue:6:4"},
        {"road.dust", "dialogue/road/Road.dialogue:3:1"},
    };
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& k : keys) got.emplace_back(k.key, k.place);
    EXPECT_EQ(got, expected);

    // A script that does not compile gives its error and no keys.
    std::ofstream(content.path() / "dialogue" / "Broken.dialogue") << "title: Broken_O\n---\n<<jump Nowhere_O>>\n===\n";
    // The collector appends, so keys left from the first run would make the next check fail.
    keys.clear();
    DialogueTool::CollectScriptKeys(content.path(), keys, faults);
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("dialogue/Broken.dialogue:3:"), std::string::npos) << faults[0];
}

}  // namespace
