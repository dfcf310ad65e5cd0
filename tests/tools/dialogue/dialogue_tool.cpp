// The writers' tool: what `check` prints and returns, and a whole encounter
// played in the terminal with typed choices.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "localization/translation_tables.h"
#include "tests/support/temp_dir.h"
#include "tools/dialogue/script_check.h"
#include "tools/dialogue/terminal_play.h"

namespace {

// Built from the source directory, so the test does not depend on the directory it is run from.
const std::string kFarmer = std::string(QF_SOURCE_DIR) + "/content/dialogue/Farmer.dialogue";

TEST(DialogueTool, CheckPrintsEachDiagnosticAndFailsOnErrors) {
    QuillfenTest::TempDir dir("dialogue-check");
    const std::string broken = (dir.path() / "Broken.dialogue").string();
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before it is checked. Its jump to Farmer_O draws no error because the farmer's script is
    // checked in the same call.
    std::ofstream(broken) << "title: Well\n---\n<<inventory_add 3>>\n<<jump Farmer_O>>\n===\n";
    std::ostringstream out;
    EXPECT_EQ(DialogueTool::CheckScripts({kFarmer, broken}, out), 1);
    // Positions are line and column counted from 1: the title's name starts at column 8, after
    // "title: ", and the command at column 3, after "<<". The summary covers both scripts, though
    // only one has diagnostics.
    EXPECT_EQ(out.str(), broken + ":1:8: warning: node title 'Well' does not end in a speaker ending ('_M', '_K' or '_O')\n" +
                             broken + ":3:3: error: wrong argument count: 'inventory_add' takes 2 arguments, given 1\n"
                             "2 scripts: 1 error, 1 warning\n");
    std::ostringstream clean;
    EXPECT_EQ(DialogueTool::CheckScripts({kFarmer}, clean), 0);
    EXPECT_EQ(clean.str(), "1 script: 0 errors, 0 warnings\n");
    std::ostringstream missing;
    // A script that cannot be read fails the check like one with errors.
    EXPECT_EQ(DialogueTool::CheckScripts({(dir.path() / "none.dialogue").string()}, missing), 1);
}

TEST(DialogueTool, CheckReportsEachKeyALanguageLacksAtItsPlace) {
    // The fixture's English table has "hud_save" and "hud_child", its Danish one "hud_save" only.
    const auto tables = Quillfen::Localization::TranslationTables::Read(std::string(QF_SOURCE_DIR) +
                                                                        "/tests/localization/fixture/broken");
    QuillfenTest::TempDir dir("dialogue-keys");
    const std::string script = (dir.path() / "Keys.dialogue").string();
    // The indent puts hud_child at column 3 and the arrow puts hud_missing at column 4. The key
    // hud_save is in both tables and must not be reported.
    std::ofstream(script) << "title: Keys_M\n---\nhud_save\n  hud_child\n-> hud_missing\n===\n";
    std::ostringstream out;
    // Passing the tables turns on the key check; each language lacking a key gives its own error,
    // so hud_missing counts twice and the total is 3.
    EXPECT_EQ(DialogueTool::CheckScripts({script}, out, &tables), 1);
    EXPECT_EQ(out.str(), script + ":4:3: error: translation key 'hud_child' is missing from loc/Danish.asset\n" +
                             script + ":5:4: error: translation key 'hud_missing' is missing from loc/EnglishUS.asset\n" +
                             script + ":5:4: error: translation key 'hud_missing' is missing from loc/Danish.asset\n"
                                      "1 script: 3 errors, 0 warnings\n");
}

TEST(DialogueTool, PlaysTheFarmerWithTypedChoices) {
    std::vector<Engine::Dialogue::SourceFile> sources;
    std::ostringstream errors;
    // Reading and compiling are asserted, since playing needs a valid program.
    ASSERT_TRUE(DialogueTool::ReadScripts({kFarmer}, sources, errors));
    const auto result = DialogueTool::CompileForGame(sources);
    ASSERT_TRUE(result.program);
    // The remaining 1 and 2 answer the first and second choice.
    std::istringstream typed("7\n1\n2\n");  // 7 is not an option and is asked again
    std::ostringstream out;
    EXPECT_EQ(DialogueTool::PlayInTerminal(result.program, "Farmer_O", typed, out), 0);
    const std::string shown = out.str();
    // Each line is searched for separately, so this proves that it was printed, not in which
    // order; on failure the whole output is shown.
    for (const char* expected : {"Other: encounter.farmer.greeting\n", "  1) encounter.farmer.mother.help\n",
                                 "  2) encounter.farmer.mother.ask_way\n", "  [the bag gets 1 of item 0]\n",
                                 "  [kid speaks, analytical, 2.5 s]\n", "Other: encounter.farmer.parting.warm\n",
                                 "  [event FarmerLeaves]\n", "(the dialogue ends)\n"})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
    // The same compiled program is played again from its start node, this time with no input.
    // Running out must end the play with 1 rather than wait or pick an option.
    std::istringstream none("");
    std::ostringstream cut;
    EXPECT_EQ(DialogueTool::PlayInTerminal(result.program, "Farmer_O", none, cut), 1) << "input ran out at the first choice";
}

}  // namespace
