/*
 * Compares the translation tables with each other and with the keys in use, and returns each
 * mismatch as a message. CheckTranslationKeys drives it: it reads the tables, checks them for
 * double and missing keys and for differing placeholders, then gathers the used keys and looks
 * each one up. CollectContentKeys does the gathering by walking the JSON of every content file,
 * with one path for assets and another for scenes and templates. Structural errors travel as
 * ContentError and end the run, while ordinary mismatches are added to the list and the checks go
 * on.
 */
#include "localization/key_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"
#include "localization/placeholders.h"
#include "localization/translation_tables.h"

namespace Quillfen::Localization {
namespace {

namespace fs = std::filesystem;

bool IsKeyField(const std::string& name) { return name == "LocalizationID" || name == "HintLocalizationID"; }

// Every text under a key field, at any depth (hint lists hold records).
void WalkFields(const Engine::Json& value, const std::string& place, std::vector<UsedKey>& out) {
    // A key field is taken only when it holds text; with a list or record in it, the walk goes
    // down into that value instead. Plain numbers, texts and the like under other names end the
    // recursion. The place gains only the innermost field name, so a hint inside a list is
    // reported as field 'HintLocalizationID' without its position in the list.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (IsKeyField(it.key()) && it.value().is_string())
                out.push_back({it.value().get<std::string>(), place + ", field '" + it.key() + "'"});
            else
                WalkFields(it.value(), place, out);
        }
    } else if (value.is_array()) {
        for (const Engine::Json& item : value) WalkFields(item, place, out);
    }
}

void CollectScene(const Engine::Json& doc, const std::string& file, std::vector<UsedKey>& out) {
    Engine::NamedPlace place(file);
    if (!doc.is_object()) Engine::ThrowExpected(place, "a scene object", doc);
    // A scene without objects, or an object without components, simply uses no keys; a value of
    // the wrong kind is an error.
    const Engine::Json* objects = OptionalKey(doc, "objects", Engine::JsonKind::List, "a list of objects", place);
    if (!objects) return;
    for (const Engine::Json& object : *objects) {
        if (!object.is_object()) Engine::ThrowExpected(place, "an object record", object);
        // The fallback name serves only the messages.
        const std::string name = object.value("name", std::string("GameObject"));
        Engine::NamedPlace at(file + ": object '" + name + "'");
        const Engine::Json* components = OptionalKey(object, "components", Engine::JsonKind::List, "a list", at);
        if (!components) continue;
        for (const Engine::Json& component : *components) {
            if (!component.is_object()) Engine::ThrowExpected(at, "a component record", component);
            // The type is demanded even of a component without fields. The reference points into
            // doc, which outlives the loop.
            const std::string& type = RequiredKey(component, "type", Engine::JsonKind::Text, "a type name", at)
                                          .get_ref<const std::string&>();
            if (const Engine::Json* fields = OptionalKey(component, "fields", Engine::JsonKind::Object, "an object", at))
                WalkFields(*fields, at.Where() + ", " + type, out);
        }
    }
}

void CollectAsset(const Engine::Json& doc, const std::string& file, const std::vector<NumberedKeyRule>& numbered,
                  std::vector<UsedKey>& out) {
    Engine::NamedPlace place(file);
    if (!doc.is_object()) Engine::ThrowExpected(place, "an asset record", doc);
    const Engine::Json* fields = OptionalKey(doc, "fields", Engine::JsonKind::Object, "an object", place);
    if (!fields) return;
    const Engine::Json* type = OptionalKey(doc, "type", Engine::JsonKind::Text, "a type name", place);
    for (const NumberedKeyRule& rule : numbered) {
        // An asset without a type matches no rule, but its fields are still walked below.
        if (!type || *type != rule.type) continue;
        Engine::FieldScope inFields(place, "fields");
        // With prefix "ItemID_" and a field value of 7, the key collected is "ItemID_7". A record
        // that lacks the field adds no numbered key.
        if (const Engine::Json* n = OptionalKey(*fields, rule.field, Engine::JsonKind::Whole, "a whole number", place))
            out.push_back({rule.prefix + std::to_string(n->get<long long>()), file + ", " + rule.use});
    }
    WalkFields(*fields, file, out);
}

std::vector<fs::path> ContentFiles(const fs::path& root) {
    std::vector<fs::path> files;
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".scene" || ext == ".template" || ext == ".asset"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the keys, and so the messages, the
    // same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

void CheckTable(const TranslationTables& tables, const TranslationTables::Table& table,
                std::vector<std::string>& faults) {
    std::map<std::string, const Translation*, std::less<>> first;
    for (const Translation& t : table.entries) {
        // The first entry of a key stays in the map and each later one is reported against it, so
        // three entries of one key give two faults.
        auto [at, added] = first.try_emplace(t.Id, &t);
        if (!added)
            faults.push_back(table.file + ": key '" + t.Id + "' has two entries (\"" + at->second->Value +
                             "\", then \"" + t.Value + "\")");
    }
    for (const TranslationTables::Table& other : tables.tables()) {
        // Tables are told apart by address, so this relies on `table` being an element of
        // tables.tables() and not a copy.
        if (&other == &table) continue;
        std::set<std::string> reported;
        // Looks in one direction only: keys of this table that another one lacks. The caller runs
        // it for every table, which covers the reverse. The set keeps a key that is entered twice
        // here from being reported twice for the same other table.
        for (const Translation& t : table.entries)
            if (!other.Has(t.Id) && reported.insert(t.Id).second)
                faults.push_back(other.file + ": key '" + t.Id + "' of " + table.file + " has no entry");
    }
}

std::string NameList(const std::vector<std::string>& names) {
    // Two names "count" and "item" become "{count}, {item}".
    if (names.empty()) return "none";
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "{" : ", {") + n + "}";
    return list;
}

// A text whose placeholders are malformed, or differ from the first table's
// text of the key, would show a value the script does not give or drop one.
void CheckPlaceholders(const TranslationTables& tables, std::vector<std::string>& faults) {
    if (tables.tables().empty()) return;
    const TranslationTables::Table& reference = tables.tables().front();
    std::map<std::string_view, std::vector<std::string>, std::less<>> expected;
    // For a key entered twice the first text sets the expectation, as try_emplace leaves an
    // existing entry alone. The map's keys are views into the entries' own Id strings, so the
    // tables must outlive it.
    for (const Translation& t : reference.entries) expected.try_emplace(t.Id, PlaceholderNames(t.Value));
    std::vector<Placeholder> found;
    for (const TranslationTables::Table& table : tables.tables()) {
        for (const Translation& t : table.entries) {
            // Runs for the reference table too, so its malformed texts are also reported. A
            // malformed text gets this one fault and is not compared further.
            if (auto error = ReadPlaceholders(t.Value, found)) {
                faults.push_back(table.file + ": key '" + t.Id + "': " + *error);
                continue;
            }
            auto it = expected.find(t.Id);
            // A key unknown to the reference table has nothing to be compared with; CheckTable has
            // already reported it as missing there.
            if (&table == &reference || it == expected.end()) continue;
            const std::vector<std::string> names = PlaceholderNames(t.Value);
            if (names != it->second)
                faults.push_back(table.file + ": key '" + t.Id + "' has placeholders " + NameList(names) + " where " +
                                 reference.file + " has " + NameList(it->second));
        }
    }
}

}  // namespace

std::vector<UsedKey> CollectContentKeys(const fs::path& contentRoot, const std::vector<NumberedKeyRule>& numbered) {
    std::vector<UsedKey> keys;
    for (const fs::path& file : ContentFiles(contentRoot)) {
        // Messages show the path relative to the content root, with forward slashes on every
        // platform.
        const std::string shown = fs::relative(file, contentRoot).generic_string();
        const Engine::Json doc = Engine::ReadJsonFile(file, shown);
        // What is not an asset here is a scene or a template, and both are read as a list of
        // objects.
        if (file.extension() == ".asset") CollectAsset(doc, shown, numbered, keys);
        else CollectScene(doc, shown, keys);
    }
    return keys;
}

std::vector<std::string> CheckTranslationKeys(const fs::path& contentRoot, const std::vector<UsedKey>& programKeys,
                                              const std::vector<NumberedKeyRule>& numbered) {
    std::vector<std::string> faults;
    // The first ContentError ends the checks, but the faults found before it are kept and its
    // message is added last. If the tables themselves cannot be read, that message is the only one
    // returned.
    try {
        const TranslationTables tables = TranslationTables::Read(contentRoot);
        for (const TranslationTables::Table& table : tables.tables()) CheckTable(tables, table, faults);
        CheckPlaceholders(tables, faults);
        std::vector<UsedKey> used = CollectContentKeys(contentRoot, numbered);
        used.insert(used.end(), programKeys.begin(), programKeys.end());
        // This finds keys that no table holds, which comparing the tables with each other cannot
        // show. There is one message per use and table: a key used in three places and missing
        // from two tables gives six.
        for (const UsedKey& use : used)
            for (const std::string& file : tables.FilesMissing(use.key))
                faults.push_back(use.place + ": key '" + use.key + "' has no entry in " + file);
    } catch (const Engine::ContentError& e) {
        faults.push_back(e.what());
    }
    return faults;
}

}  // namespace Quillfen::Localization
