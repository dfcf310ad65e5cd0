/*
 * Runs the translation key checker over small content folders and compares its messages word for
 * word. Complete() holds a folder without faults as a map from path to text; a case replaces some
 * of those files, the test writes the result to disk, and the checker must report exactly the
 * case's faults. Thus each case needs to spell out only what differs from the good folder. A last
 * test runs the checker on a broken folder kept in the source tree.
 */
#include "localization/key_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "inventory/text/translated_text.h"
#include "tests/inventory/content_folder.h"

namespace {

using Quillfen::Localization::CheckTranslationKeys;
using Quillfen::Localization::UsedKey;
using Files = std::map<std::string, std::string>;

// Wraps the entries, given as raw JSON, in a language file. They are pasted in as they stand, so a
// case can repeat an Id or leave out a Value.
std::string Table(const std::string& entries) {
    return R"({"type": "Quillfen.Localization.Language", "fields": {"Translations": [)" + entries + "]}}";
}

// A small complete content folder: a label, a hint list, an item kind and a key the program asks for.
Files Complete() {
    // The manifest leads to the localization file, and that to the two tables. The keys in use
    // come from four places: hud_save from a label, hint_walk from a hint list, ItemID_3 and
    // ItemDescription_3 built from the item's ID of 3, and stats_health from kProgramKeys. Both
    // tables hold all five, so a key added to one of these places must be added to both tables, or
    // every case gains faults.
    return {
        {"manifest.json", R"({"scenes": [], "resources": {"Localizations": "loc/Localizations.asset"}})"},
        {"loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
            "EnglishUS": "loc/EnglishUS.asset", "Danish": "loc/Danish.asset"}})"},
        {"loc/EnglishUS.asset", Table(R"({"Id": "hud_save", "Value": "Save"}, {"Id": "hint_walk", "Value": "Walk"},
            {"Id": "ItemID_3", "Value": "Bread"}, {"Id": "ItemDescription_3", "Value": "A loaf."},
            {"Id": "stats_health", "Value": "Health"})")},
        {"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem"}, {"Id": "hint_walk", "Value": "Gå"},
            {"Id": "ItemID_3", "Value": "Brød"}, {"Id": "ItemDescription_3", "Value": "Et brød."},
                  {"Id": "stats_health", "Value": "Helbred"})")},
        {"scenes/Game.scene", R"({"objects": [
            {"id": 1, "name": "Save Label", "components": [
              {"type": "Quillfen.Localization.TranslateTextMeshPro", "fields": {"LocalizationID": "hud_save"}}]},
            {"id": 2, "name": "Tutorial", "components": [
              {"type": "Hints", "fields": {"HintList": [{"HintLocalizationID": "hint_walk"}]}}]}]})"},
        {"items/Bread.asset", R"({"type": "Quillfen.Player.Item", "fields": {"ID": 3}})"},
    };
}

// Keys that code asks for appear in no content file, so they are passed in. The second text is the
// place that opens the fault message: "the item description: key 'stats_health' has no entry in
// ...".
const std::vector<UsedKey> kProgramKeys = {{"stats_health", "the item description"}};

struct Case {
    const char* name;
    // A replacement is the whole file, not a patch, so a changed table must repeat the entries it
    // still needs.
    Files changes;                      ///< Files replaced in the complete folder.
    // The order counts. A key missing from both tables gives two faults, EnglishUS before Danish;
    // in the case with many missing keys the item's faults come first, then the scene's, then
    // those of the program keys.
    std::vector<std::string> faults;    ///< Exactly the faults reported, in order.
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then print the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyCheck : public testing::TestWithParam<Case> {};

TEST_P(KeyCheck, ReportsEveryMissingOrDoubledKeyWithItsPlace) {
    const Case& c = GetParam();
    Files files = Complete();
    // Assignment replaces a file or adds a new one, but cannot remove one: a case can empty a
    // file, not make it absent.
    for (const auto& [path, text] : c.changes) files[path] = text;
    QuillfenTest::ContentFolder content;
    for (const auto& [path, text] : files) content.Write(path, text);
    // Comparing whole lists catches extra and reordered faults as well as missing ones. A file of
    // the wrong shape is reported alone: in EntryWithoutText the Danish table also lacks three
    // used keys, yet only the null Value is expected.
    EXPECT_EQ(CheckTranslationKeys(content.path(), kProgramKeys, {Quillfen::Player::ItemNameKeyRule(), Quillfen::Player::ItemDescriptionKeyRule()}), c.faults);
}

// The key lacks the last letter of hud_save. This scene also replaces the one with the hint list,
// which leaves hud_save and hint_walk unused; only hud_sav is reported, so an unused key is no
// fault.
const char* kLabel = R"({"objects": [{"id": 1, "name": "Save Label", "components": [
    {"type": "Quillfen.Localization.TranslateTextMeshPro", "fields": {"LocalizationID": "hud_sav"}}]}]})";

// Placeholders are compared by name: {count:00} counts as {count}, names are listed
// alphabetically, and the doubled braces of {{fast}} are plain text. Byte positions count from 1
// in UTF-8, where å and ø take two bytes: in "Gå }" the G is byte 1, å bytes 2 and 3, the space 4
// and the brace 5. A key found in one table only is a fault even when nothing uses it, as hud_load
// shows. The function at the end names each test after its case, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Localization, KeyCheck,
    testing::Values(
        Case{"Complete", {}, {}},
        Case{"LabelKeyMissing",
             {{"scenes/Game.scene", kLabel}},
             {"scenes/Game.scene: object 'Save Label', Quillfen.Localization.TranslateTextMeshPro, field "
              "'LocalizationID': key 'hud_sav' has no entry in loc/EnglishUS.asset",
              "scenes/Game.scene: object 'Save Label', Quillfen.Localization.TranslateTextMeshPro, field "
              "'LocalizationID': key 'hud_sav' has no entry in loc/Danish.asset"}},
        Case{"DuplicateKey",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem"}, {"Id": "hint_walk", "Value": "Gå"},
                  {"Id": "ItemID_3", "Value": "Brød"}, {"Id": "ItemDescription_3", "Value": "Et brød."},
                  {"Id": "stats_health", "Value": "Helbred"},
                  {"Id": "hud_save", "Value": "Gemme"})")}},
             {"loc/Danish.asset: key 'hud_save' has two entries (\"Gem\", then \"Gemme\")"}},
        Case{"KeyInOneTableOnly",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem"}, {"Id": "hint_walk", "Value": "Gå"},
                  {"Id": "ItemID_3", "Value": "Brød"}, {"Id": "ItemDescription_3", "Value": "Et brød."},
                  {"Id": "stats_health", "Value": "Helbred"},
                  {"Id": "hud_load", "Value": "Hent"})")}},
             {"loc/EnglishUS.asset: key 'hud_load' of loc/Danish.asset has no entry"}},
        Case{"HintAndItemAndProgramKeysMissing",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem"})")},
              {"loc/EnglishUS.asset", Table(R"({"Id": "hud_save", "Value": "Save"})")}},
             {"items/Bread.asset, item name: key 'ItemID_3' has no entry in loc/EnglishUS.asset",
              "items/Bread.asset, item name: key 'ItemID_3' has no entry in loc/Danish.asset",
              "items/Bread.asset, item description: key 'ItemDescription_3' has no entry in loc/EnglishUS.asset",
              "items/Bread.asset, item description: key 'ItemDescription_3' has no entry in loc/Danish.asset",
              "scenes/Game.scene: object 'Tutorial', Hints, field 'HintLocalizationID': key 'hint_walk' has no "
              "entry in loc/EnglishUS.asset",
              "scenes/Game.scene: object 'Tutorial', Hints, field 'HintLocalizationID': key 'hint_walk' has no "
              "entry in loc/Danish.asset",
              "the item description: key 'stats_health' has no entry in loc/EnglishUS.asset",
              "the item description: key 'stats_health' has no entry in loc/Danish.asset"}},
        Case{"TranslationDropsAPlaceholder",
             {{"loc/EnglishUS.asset", Table(R"({"Id": "hud_save", "Value": "Save {slot} of {count:00}"}, {"Id": "hint_walk", "Value": "Walk"},
                  {"Id": "ItemID_3", "Value": "Bread"}, {"Id": "ItemDescription_3", "Value": "A loaf."}, {"Id": "stats_health", "Value": "Health"})")},
              {"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem {slot}"}, {"Id": "hint_walk", "Value": "Gå {{fast}}"},
                  {"Id": "ItemID_3", "Value": "Brød"}, {"Id": "ItemDescription_3", "Value": "Et brød."}, {"Id": "stats_health", "Value": "Helbred"})")}},
             {"loc/Danish.asset: key 'hud_save' has placeholders {slot} where loc/EnglishUS.asset has {count}, {slot}"}},
        Case{"TranslationAddsAPlaceholder",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem {slot}"}, {"Id": "hint_walk", "Value": "Gå"},
                  {"Id": "ItemID_3", "Value": "Brød"}, {"Id": "ItemDescription_3", "Value": "Et brød."}, {"Id": "stats_health", "Value": "Helbred"})")}},
             {"loc/Danish.asset: key 'hud_save' has placeholders {slot} where loc/EnglishUS.asset has none"}},
        Case{"MalformedPlaceholder",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem {slot"}, {"Id": "hint_walk", "Value": "Gå }"},
                  {"Id": "ItemID_3", "Value": "Brød { }"}, {"Id": "ItemDescription_3", "Value": "Et brød."}, {"Id": "stats_health", "Value": "Helbred"})")}},
             {"loc/Danish.asset: key 'hud_save': the placeholder at byte 5 is not closed: expected '}'",
              "loc/Danish.asset: key 'hint_walk': a '}' at byte 5 closes no placeholder (write '}}' for a brace)",
              "loc/Danish.asset: key 'ItemID_3': the placeholder '{ }' at byte 7 needs a name of letters, digits and '_' (write '{{' for a brace)"}},
        Case{"EntryWithoutText",
             {{"loc/Danish.asset", Table(R"({"Id": "hud_save", "Value": "Gem"}, {"Id": "hint_walk"})")}},
             {"loc/Danish.asset, field 'Translations[1].Value': expected a text, found null"}},
        Case{"SceneNotARecord",
             {{"scenes/Game.scene", R"({"objects": {"id": 1}})"}},
             {"scenes/Game.scene, field 'objects': expected a list of objects, found {\"id\":1}"}},
        Case{"ComponentWithoutType",
             {{"scenes/Game.scene", R"({"objects": [{"id": 1, "name": "Odd", "components": [{"fields": {}}]}]})"}},
             {"scenes/Game.scene: object 'Odd', field 'type': expected a type name, found null"}},
        Case{"ItemNumberNotWhole",
             {{"items/Bread.asset", R"({"type": "Quillfen.Player.Item", "fields": {"ID": "three"}})"}},
             {"items/Bread.asset, field 'fields.ID': expected a whole number, found \"three\""}},
        Case{"TableNotNamed",
             {{"loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
                  "EnglishUS": "loc/EnglishUS.asset"}})"}},
             {"loc/Localizations.asset, field 'Danish': expected the path of a Language, found null"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(KeyCheck, TheBrokenFixtureTheToolIsRunOnHasItsFourFaults) {
    const auto fixture = std::filesystem::path(QF_SOURCE_DIR) / "tests/localization/fixture/broken";
    // No program keys and no item rules are passed, so the faults can come only from the tables
    // and the scenes.
    const std::vector<std::string> faults = CheckTranslationKeys(fixture, {});
    // Faults within the tables come before faults of use. The one label key menu_title accounts
    // for two of the four, one for each table.
    const std::vector<std::string> expected = {
        "loc/EnglishUS.asset: key 'hud_save' has two entries (\"Save\", then \"Keep\")",
        "loc/Danish.asset: key 'hud_child' of loc/EnglishUS.asset has no entry",
        "scenes/Menu.scene: object 'Title', Quillfen.Localization.TranslateTextMeshPro, field 'LocalizationID': "
        "key 'menu_title' has no entry in loc/EnglishUS.asset",
        "scenes/Menu.scene: object 'Title', Quillfen.Localization.TranslateTextMeshPro, field 'LocalizationID': "
        "key 'menu_title' has no entry in loc/Danish.asset"};
    EXPECT_EQ(faults, expected);
}

}  // namespace
