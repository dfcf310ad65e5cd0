// The writers' tool: what `check` prints and returns (over files and folders,
// against the translation tables and their placeholders), and encounters
// played in the terminal with typed choices, in a language's words.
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

using Quillfen::Localization::TranslationTables;

const std::string kFarmer = std::string(QF_SOURCE_DIR) + "/content/dialogue/Farmer.dialogue";

// Compiles the scripts as one program, so jumps between the files resolve. It returns a value, so
// gtest's ASSERT macros can't be used here; after a failure it goes on and may return a null
// program, which the callers must test for before they play.
std::shared_ptr<const Engine::Dialogue::Program> Compiled(const std::vector<std::string>& files) {
    std::vector<Engine::Dialogue::SourceFile> sources;
    std::ostringstream errors;
    EXPECT_TRUE(DialogueTool::ReadScripts(files, sources, errors));
    const auto result = DialogueTool::CompileForGame(sources);
    EXPECT_TRUE(result.program) << (result.diagnostics.empty() ? "" : result.diagnostics.front().Text());
    return result.program;
}

/// Writes `text` as `name` in a content folder with an English and a Danish table.
struct Content {
    // Each argument is the inside of a JSON list, entries parted by commas, without the brackets.
    // dir is built before this body runs, so Write can already use it.
    Content(const std::string& english, const std::string& danish) : dir("dialogue-content") {
        Write("manifest.json", R"({"scenes": [], "resources": {"Localizations": "loc/Localizations.asset"}})");
        Write("loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
            "EnglishUS": "loc/EnglishUS.asset", "Danish": "loc/Danish.asset"}})");
        Write("loc/EnglishUS.asset", Table(english));
        Write("loc/Danish.asset", Table(danish));
    }
    static std::string Table(const std::string& entries) {
        return R"({"type": "Quillfen.Localization.Language", "fields": {"Translations": [)" + entries + "]}}";
    }
    // Returns the full path, since the checker begins each message with the path it was given.
    std::string Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is written
        // out before anyone reads the file. Binary mode keeps line ends as written.
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return (dir.path() / name).string();
    }
    QuillfenTest::TempDir dir;
};

TEST(DialogueTool, CheckPrintsEachDiagnosticSortedAndFailsOnErrors) {
    QuillfenTest::TempDir dir("dialogue-check");
    const std::string broken = (dir.path() / "Broken.dialogue").string();
    std::ofstream(broken) << "title: Well\n---\n<<jump Farmer_Gone_O>>\n<<inventory_add 3>>\n<<jum Farmer_O>>\n===\n";
    std::ostringstream out;
    EXPECT_EQ(DialogueTool::CheckScripts({kFarmer, broken}, out), 1);
    // Lines and columns count from 1 and point at the faulty word: 'Well' comes after the seven
    // characters of "title: ", so column 8. The Farmer script adds no message but is counted in
    // the total.
    EXPECT_EQ(out.str(), broken + ":1:8: warning: node title 'Well' does not end in a speaker ending ('_M', '_K' or '_O') [D108]\n" +
                             broken + ":3:8: error: jump to unknown node 'Farmer_Gone_O' [D301]\n" +
                             broken + ":4:3: error: wrong argument count: 'inventory_add' takes 2 arguments, given 1 [D304]\n" +
                             broken + ":5:3: error: unknown command 'jum' (did you mean 'jump'?) [D211]\n"
                             "2 scripts: 3 errors, 1 warning\n");
    std::ostringstream clean;
    EXPECT_EQ(DialogueTool::CheckScripts({kFarmer}, clean), 0);
    EXPECT_EQ(clean.str(), "1 script: 0 errors, 0 warnings\n");
    // A file that can't be read fails the check just like an error in a script.
    std::ostringstream missing;
    EXPECT_EQ(DialogueTool::CheckScripts({(dir.path() / "none.dialogue").string()}, missing), 1);
}

TEST(DialogueTool, CheckTakesEveryScriptOfAFolderInPathOrder) {
    QuillfenTest::TempDir dir("dialogue-folder");
    std::filesystem::create_directories(dir.path() / "road");
    std::ofstream(dir.path() / "Well.dialogue") << "title: Well_O\n---\n<<jump Road_O>>\n===\n";
    std::ofstream(dir.path() / "road" / "Road.dialogue") << "title: Road_O\n---\nroad.dust\n===\n";
    std::ofstream(dir.path() / "notes.txt") << "not a script\n";
    // A folder is searched through its subfolders for scripts, and notes.txt is left out; a file
    // named directly is taken as it is, here after the folder's because it was given after it.
    const std::vector<std::string> files = DialogueTool::ScriptFiles({dir.path().string(), kFarmer});
    // Well comes before road because capitals sort before small letters.
    EXPECT_EQ(files, (std::vector<std::string>{(dir.path() / "Well.dialogue").string(),
                                               (dir.path() / "road" / "Road.dialogue").string(), kFarmer}));
    std::ostringstream out;
    // Without tables the keys aren't looked up, so road.dust is no error.
    EXPECT_EQ(DialogueTool::CheckScripts(files, out), 0) << out.str();
    EXPECT_EQ(out.str(), "3 scripts: 0 errors, 0 warnings\n") << "the jump between the folder's scripts resolves";
}

TEST(DialogueTool, CheckReportsEachKeyALanguageLacksAtItsPlace) {
    // The fixture's English table has "hud_save" and "hud_child", its Danish one "hud_save" only.
    const auto tables = TranslationTables::Read(std::string(QF_SOURCE_DIR) + "/tests/localization/fixture/broken");
    QuillfenTest::TempDir dir("dialogue-keys");
    const std::string script = (dir.path() / "Keys.dialogue").string();
    std::ofstream(script) << "title: Keys_M\n---\nhud_save\n  hud_child\n-> hud_missing\n===\n";
    std::ostringstream out;
    // hud_save is in both tables and passes; hud_child is missing once and hud_missing twice,
    // which makes the three errors. The columns are those of the keys, after the two spaces of
    // indent or the arrow.
    EXPECT_EQ(DialogueTool::CheckScripts({script}, out, &tables), 1);
    EXPECT_EQ(out.str(), script + ":4:3: error: translation key 'hud_child' is missing from loc/Danish.asset [D501]\n" +
                             script + ":5:4: error: translation key 'hud_missing' is missing from loc/EnglishUS.asset [D501]\n" +
                             script + ":5:4: error: translation key 'hud_missing' is missing from loc/Danish.asset [D501]\n"
                                      "1 script: 3 errors, 0 warnings\n");
}

TEST(DialogueTool, CheckMatchesEachTranslationsPlaceholdersWithTheLinesValues) {
    // In the English 'bad' the brace is never closed. It is the seventh byte, after the six of
    // "Left: ", which is the 7 the message gives.
    const Content content(R"({"Id": "left", "Value": "Left: {count}"}, {"Id": "bad", "Value": "Left: {count"})",
                          R"({"Id": "left", "Value": "Tilbage: {count} til {who}"}, {"Id": "bad", "Value": "{count}"})");
    const std::string script = content.Write("dialogue/Count.dialogue",
                                             "title: Count_O\n---\nleft {count = 3, spare = 1}\nbad {count = 1}\nleft {count = 2, who = \"Odo\"}\n===\n");
    const auto tables = TranslationTables::Read(content.dir.path());
    std::ostringstream out;
    EXPECT_EQ(DialogueTool::CheckScripts({script}, out, &tables), 1);
    EXPECT_EQ(out.str(),
              script + ":3:1: warning: the line gives 'spare', which the translation of 'left' in loc/EnglishUS.asset does not show [D503]\n" +
                  script + ":3:1: error: the translation of 'left' in loc/Danish.asset shows {who}, which the line does not give (write: left {who = ...}) [D502]\n" +
                  script + ":3:1: warning: the line gives 'spare', which the translation of 'left' in loc/Danish.asset does not show [D503]\n" +
                  script + ":4:1: error: the translation of 'bad' in loc/EnglishUS.asset is malformed: the placeholder at byte 7 is not closed: expected '}' [D502]\n" +
                  script + ":5:1: warning: the line gives 'who', which the translation of 'left' in loc/EnglishUS.asset does not show [D503]\n"
                           "1 script: 2 errors, 3 warnings\n");
}

TEST(DialogueTool, PlaysTheFarmerWithTypedChoicesAskingAgainOnABadAnswer) {
    const auto program = Compiled({kFarmer});
    ASSERT_TRUE(program);
    // The first choice takes 7 and then 1, the second takes 'yes', the empty line and then 2.
    std::istringstream typed("7\n1\nyes\n\n2\n");  // 7, "yes" and an empty answer are asked again
    std::ostringstream out;
    // The empty options name neither node nor language, so keys are shown in place of words.
    EXPECT_EQ(DialogueTool::PlayInTerminal(program, {}, typed, out), 0) << "starts at the node tagged 'start'";
    const std::string shown = out.str();
    // Each piece is looked for on its own, so their order isn't checked.
    for (const char* expected : {"Other: encounter.farmer.greeting\n", "  1) encounter.farmer.mother.help\n",
                                 "  2) encounter.farmer.mother.ask_way\n",
                                 "choose 1-3: '7' is not one of the options: type a number from 1 to 3\n",
                                 "choose 1-3: 'yes' is not one of the options: type a number from 1 to 3\n",
                                 "choose 1-3: '' is not one of the options: type a number from 1 to 3\n",
                                 "  [the bag gets 1 of item 0]\n", "  [kid speaks, analytical, 2.5 s]\n",
                                 "Other: encounter.farmer.parting.warm\n", "Other: encounter.farmer.directions\n",
                                 "Other: encounter.farmer.parting.wheel\n", "  [event FarmerLeaves]\n", "(the dialogue ends)\n"})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
    std::istringstream none("");
    std::ostringstream cut;
    EXPECT_EQ(DialogueTool::PlayInTerminal(program, {"Farmer_O"}, none, cut), 1) << "input ran out at the first choice";
    std::ostringstream unknown;
    // The title is looked up before anything is played: the message is the whole output.
    EXPECT_EQ(DialogueTool::PlayInTerminal(program, {"Farmer_Nowhere_O"}, none, unknown), 1);
    EXPECT_EQ(unknown.str(), "cannot play: no node titled 'Farmer_Nowhere_O'\n");
}

TEST(DialogueTool, PlaysInTheWordsOfTheChosenLanguageWithTheValuesFilled) {
    const auto tables = TranslationTables::Read(std::string(QF_SOURCE_DIR) + "/content");
    // A language is found by its short code or its table's name, and the answer is a pointer into
    // tables, which must therefore outlive it.
    const TranslationTables::Table* danish = DialogueTool::FindLanguage(tables, "da");
    ASSERT_TRUE(danish);
    EXPECT_EQ(danish->language, "Danish");
    EXPECT_EQ(DialogueTool::FindLanguage(tables, "EnglishUS"), DialogueTool::FindLanguage(tables, "en"));
    EXPECT_EQ(DialogueTool::FindLanguage(tables, "fr"), nullptr);

    QuillfenTest::TempDir dir("dialogue-words");
    const std::string script = (dir.path() / "Shared.dialogue").string();
    // The script puts 3 of item 0 in the bag and then counts them, so the 3 in the Danish line
    // shows that the value was computed during play. The second key is in no table and comes out
    // as itself with its values.
    std::ofstream(script) << "title: Share_O\n---\n<<inventory_add 0 3>>\n"
                             "encounter.farmer.shared.left {left = inventory_count(0)}\nno.such.key {n = 2}\n===\n";
    const auto program = Compiled({kFarmer, script});
    ASSERT_TRUE(program);
    // Share_O has no choices, so empty input is enough to reach the end and return 0.
    std::istringstream none("");
    std::ostringstream out;
    EXPECT_EQ(DialogueTool::PlayInTerminal(program, {"Share_O", danish}, none, out), 0);
    EXPECT_NE(out.str().find("Other: Brød tilbage i tasken: 3. Hold det tørt.\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Other: no.such.key (no translation) {n = 2}\n"), std::string::npos) << out.str();
    // Answers for the choices met from Farmer_Choice_M on: option 2 first, then option 1.
    std::istringstream choices("2\n1\n");
    std::ostringstream farmer;
    EXPECT_EQ(DialogueTool::PlayInTerminal(program, {"Farmer_Choice_M", danish}, choices, farmer), 0) << "starts at any node";
    EXPECT_NE(farmer.str().find("  2) Vi kan ikke løfte den. Er der vand at finde ad den her vej?\n"), std::string::npos) << farmer.str();
    EXPECT_NE(farmer.str().find("Other: Brønden forbi birketræerne"), std::string::npos) << farmer.str();
}

}  // namespace
