/*
 * Exercises the static translation lookup along two ways of getting a table: one handed over
 * ready-made through LoadedTable, and one found through an asset database bound with
 * ScopedLocalizationResources. The lookup is static, so its table is shared state; LoadedTable
 * clears it in its destructor, and the other tests keep their binding in a local. A
 * CapturingLogSink records messages from the point where it is declared, so its place among the
 * locals decides whether messages from loading are counted.
 */
#include "localization/localization_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/asset/asset_database.h"
#include "engine/log/log.h"
#include "tests/inventory/content_folder.h"
#include "tests/localization/table_fixture.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::Localization::LocalizationManager;

TEST(LocalizationManager, TheFirstOfTwoEntriesWinsAndTheSecondIsReportedOnceWhenTheTableLoads) {
    // The sink comes before the table because the duplicate is reported while the table loads.
    // Declared after it, the sink would hold no entry.
    Engine::CapturingLogSink log;
    QuillfenTest::LoadedTable table{{"hud_save", "Save"}, {"hud_mother", "Mother"}, {"hud_save", "Keep"}};
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "Multiple values for localization: hud_save.\nA: Save\nB: Keep");
    // Emptied so that the last check covers the lookups alone: reading the doubled key must not
    // report it again.
    log.Clear();

    EXPECT_EQ(LocalizationManager::GetTranslation("hud_save"), "Save");
    EXPECT_EQ(LocalizationManager::GetTranslation("hud_mother"), "Mother");
    // Three entries went in, and the doubled key counts once.
    EXPECT_EQ(LocalizationManager::Count(), 2u);
    EXPECT_TRUE(log.Entries().empty());
}

struct Lookup {
    const char* name;
    const char* key;
    const char* shown;  ///< What GetTranslation gives.
    bool missing;       ///< Whether "Missing Localization <key>" is logged.
};

// GoogleTest finds this overload by the argument's type and prints the case name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

class Lookups : public testing::TestWithParam<Lookup> {};

TEST_P(Lookups, GiveTheTextOrTheErrorTextWithTheLoggedKey) {
    const Lookup& c = GetParam();
    QuillfenTest::LoadedTable table{{"hud_save", "Gem"}, {"empty_on_purpose", ""}, {"Kræfter", "Stamina"}};
    // Made after the table, so the single expected entry can come from the lookup and not from
    // loading.
    Engine::CapturingLogSink log;
    EXPECT_EQ(LocalizationManager::GetTranslation(c.key), c.shown);
    if (c.missing) {
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, std::string("Missing Localization ") + c.key);
    } else {
        EXPECT_TRUE(log.Entries().empty());
    }
}

// Keys match exactly: "hud_save" is found and "HUD_SAVE" is not. An entry with an empty text
// counts as present and gives "", while an empty key without an entry is missing. The test suffix
// comes from `name` because GoogleTest accepts letters, digits and underscores there, which rules
// out keys such as "" and "Kræfter".
INSTANTIATE_TEST_SUITE_P(
    LocalizationManager, Lookups,
    testing::Values(Lookup{"Present", "hud_save", "Gem", false},
                    Lookup{"Absent", "hud_load", LocalizationManager::kMissingText, true},
                    Lookup{"OtherCase", "HUD_SAVE", LocalizationManager::kMissingText, true},
                    Lookup{"EmptyKeyWithoutEntry", "", LocalizationManager::kMissingText, true},
                    Lookup{"EmptyValueKept", "empty_on_purpose", "", false},
                    Lookup{"KeyOutsideAscii", "Kræfter", "Stamina", false}),
    [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

// A content folder whose "Localizations" starts in `current`.
void WriteTables(const QuillfenTest::ContentFolder& content, const std::string& current) {
    content.Write("manifest.json", R"({"scenes": [], "resources": {"Localizations": "loc/Localizations.asset"}})");
    // The raw string is closed and reopened around `current`, so "Danish" gives
    // "loc/Danish.asset". The value must match one of the two tables written below.
    content.Write("loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
        "CurrentLanguage": "loc/)" + current + R"(.asset",
        "EnglishUS": "loc/EnglishUS.asset", "Danish": "loc/Danish.asset"}})");
    content.Write("loc/EnglishUS.asset", R"({"type": "Quillfen.Localization.Language", "fields": {
        "Translations": [{"Id": "hud_child", "Value": "Child"}]}})");
    content.Write("loc/Danish.asset", R"({"type": "Quillfen.Localization.Language", "fields": {
        "Translations": [{"Id": "hud_child", "Value": "Barn"}]}})");
}

TEST(LocalizationManager, LoadsTheAuthoredLanguageOfTheResourceOnFirstUse) {
    QuillfenTest::ContentFolder content;
    WriteTables(content, "Danish");
    Engine::AssetDatabase assets(QuillfenTest::GameTypes(), content.path());
    assets.AddResource("Localizations", "loc/Localizations.asset");
    Quillfen::Localization::ScopedLocalizationResources bound(assets);

    // Binding the resources loads nothing yet; the lookup does. "Barn" then proves that the Danish
    // table was taken, since the English one holds "Child" for the same key.
    EXPECT_FALSE(LocalizationManager::IsLoaded());
    EXPECT_EQ(LocalizationManager::GetTranslation("hud_child"), "Barn");
    EXPECT_TRUE(LocalizationManager::IsLoaded());
}

TEST(LocalizationManager, WithoutTheResourceEveryTextIsTheErrorTextAndTheCauseIsLoggedOnce) {
    QuillfenTest::ContentFolder content;
    content.Write("manifest.json", R"({"scenes": []})");
    Engine::AssetDatabase assets(QuillfenTest::GameTypes(), content.path());
    Quillfen::Localization::ScopedLocalizationResources bound(assets);
    Engine::CapturingLogSink log;

    EXPECT_EQ(LocalizationManager::GetTranslation("hud_child"), LocalizationManager::kMissingText);
    // A second key gives the manager another chance to report the cause, which the count below
    // must not find.
    EXPECT_EQ(LocalizationManager::GetTranslation("hud_mother"), LocalizationManager::kMissingText);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "resource \"Localizations\" is missing"));
    int causes = 0;
    // The plural keeps a per-key message such as "Missing Localization hud_child" out of the
    // count. Each match adds 1, as the comparison's bool converts to int.
    for (const Engine::LogEntry& e : log.Entries()) causes += e.message.find("Localizations") != std::string::npos;
    EXPECT_EQ(causes, 1);
}

TEST(LocalizationManager, BrokenTablesAreReportedWithTheFileAtFaultAndTheGameGoesOn) {
    QuillfenTest::ContentFolder content;
    WriteTables(content, "Danish");
    // The resource still names this file as its current language, so the failure lies one level
    // deeper than a missing resource.
    std::filesystem::remove(content.path() / "loc/Danish.asset");
    Engine::AssetDatabase assets(QuillfenTest::GameTypes(), content.path());
    assets.AddResource("Localizations", "loc/Localizations.asset");
    Quillfen::Localization::ScopedLocalizationResources bound(assets);
    Engine::CapturingLogSink log;

    EXPECT_EQ(LocalizationManager::GetTranslation("hud_child"), LocalizationManager::kMissingText);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the translation tables cannot be read"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "loc/Danish.asset"));
}

}  // namespace
