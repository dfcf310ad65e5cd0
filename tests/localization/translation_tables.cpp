/*
 * Checks the reader that loads a content folder's translation tables for checking, without a
 * running game. Read starts at the folder's manifest, goes on to the localization resource and
 * from there to the language tables, whose entries it keeps as written. Key queries are then
 * answered over all the tables together. Broken input ends in a ContentError that names the file
 * at fault, and the last test holds the game's own asset loading to the same refusal.
 */
#include "localization/translation_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fstream>

#include "app/game_types.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/reflect/type_info.h"
#include "tests/support/temp_dir.h"

namespace {

using Quillfen::Localization::TranslationTables;

TEST(TranslationTables, ReadsBothTablesAsAuthoredAndAnswersWhichLackAKey) {
    const auto fixture = std::filesystem::path(QF_SOURCE_DIR) / "tests/localization/fixture/broken";
    const auto tables = TranslationTables::Read(fixture);
    ASSERT_EQ(tables.tables().size(), 2u);
    EXPECT_EQ(tables.tables()[0].language, "EnglishUS");
    EXPECT_EQ(tables.tables()[1].file, "loc/Danish.asset");
    EXPECT_EQ(tables.tables()[0].entries.size(), 9u);  // the doubled key is kept as written
    EXPECT_EQ(tables.resourceFile(), "loc/Localizations.asset");

    // Has is true only for a key that both tables hold, and it compares case. "hud_child" is
    // missing from Danish alone, so Has is false and FilesMissing names that one file.
    EXPECT_TRUE(tables.Has("hud_save"));
    EXPECT_FALSE(tables.Has("hud_child"));
    EXPECT_FALSE(tables.Has("HUD_SAVE"));
    EXPECT_EQ(tables.FilesMissing("hud_child"), std::vector<std::string>{"loc/Danish.asset"});
    // A key that no table holds lists every file, in the order of the tables.
    EXPECT_EQ(tables.FilesMissing("menu_title"), (std::vector<std::string>{"loc/EnglishUS.asset", "loc/Danish.asset"}));
}

TEST(TranslationTables, AContentFolderWithoutTheResourceIsAContentError) {
    try {
        TranslationTables::Read(std::filesystem::path(QF_SOURCE_DIR) / "tests/localization");
        // FAIL leaves the test at once, so a Read that returns normally cannot pass unnoticed.
        FAIL() << "read a folder without a manifest";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("manifest.json"), std::string::npos) << e.what();
    }
}

// Text that is not UTF-8 would reach the text shaper as garbage: a table
// holding it is refused at its line and column, by the checks and in the game.
TEST(TranslationTables, InvalidUtf8InATableIsAnErrorAtItsPlace) {
    QuillfenTest::TempDir dir{"tables"};
    auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((dir.path() / file).parent_path());
        std::ofstream(dir.path() / file, std::ios::binary) << text;
    };
    write("manifest.json", R"({"resources": {"Localizations": "loc/Localizations.asset"}})");
    // Both languages point at one file, so each case has a single table to rewrite.
    write("loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
        "EnglishUS": "loc/EnglishUS.asset", "Danish": "loc/EnglishUS.asset"}})");
    // 0xff never occurs in UTF-8. 0xc3 opens a two-byte sequence, but the closing quote follows
    // it. 0xc0 0xaf spells "/" in two bytes where one is enough, and 0xed 0xa0 0x80 encodes
    // U+D800. A hex escape runs on to the first character that is no hex digit, so a letter from a
    // to f straight after one would change the byte.
    const struct {
        const char* name;
        std::string value;
    } cases[] = {{"a stray byte", "Sa\xffve"}, {"a sequence cut short", "Gem\xc3"}, {"an overlong form", "\xc0\xafx"},
                 {"a surrogate", "\xed\xa0\x80"}};
    Engine::TypeRegistry types;
    Engine::RegisterGameTypes(types);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("loc/EnglishUS.asset", "{\"type\": \"Quillfen.Localization.Language\", \"fields\": {\"Translations\": [\n"
                                     "  {\"Id\": \"hud_save\", \"Value\": \"Save\"},\n  {\"Id\": \"saved_note\", \"Value\": \"" +
                                         c.value + "\"}]}}");
        try {
            TranslationTables::Read(dir.path());
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "read";
        } catch (const Engine::ContentError& e) {
            // rfind with position 0 can match only at the start, so this demands that the message
            // begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("loc/EnglishUS.asset: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
        // A new database in each pass has nothing loaded from the case before, so it must read the
        // file just written.
        Engine::AssetDatabase assets(types, dir.path());
        EXPECT_THROW(assets.Load("loc/EnglishUS.asset"), Engine::ContentError);
    }
}

}  // namespace
