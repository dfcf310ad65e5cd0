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
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return;
    for (const Engine::Json& object : doc["objects"]) {
        if (!object.is_object() || !object.contains("components")) continue;
        const std::string name = object.value("name", std::string("GameObject"));
        for (const Engine::Json& component : object["components"])
            if (component.is_object() && component.contains("fields"))
                WalkFields(component["fields"], file + ": object '" + name + "', " +
                                                    component.value("type", std::string("component")),
                           out);
    }
}

void CollectAsset(const Engine::Json& doc, const std::string& file, std::vector<UsedKey>& out) {
    if (!doc.is_object() || !doc.contains("fields")) return;
    const Engine::Json& fields = doc["fields"];
    if (doc.value("type", std::string()) == "Quillfen.Player.Item") {
        const Engine::Json id = fields.is_object() ? fields.value("ID", Engine::Json(0)) : Engine::Json(0);
        if (id.is_number_integer()) {
            out.push_back({"ItemID_" + std::to_string(id.get<long long>()), file + ", item name"});
            out.push_back({"ItemDescription_" + std::to_string(id.get<long long>()), file + ", item description"});
        }
    }
    WalkFields(fields, file, out);
}

std::vector<fs::path> ContentFiles(const fs::path& root) {
    std::vector<fs::path> files;
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".scene" || ext == ".template" || ext == ".asset"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void CheckTable(const TranslationTables& tables, const TranslationTables::Table& table,
                std::vector<std::string>& faults) {
    std::map<std::string, const Translation*, std::less<>> first;
    for (const Translation& t : table.entries) {
        auto [at, added] = first.try_emplace(t.Id, &t);
        if (!added)
            faults.push_back(table.file + ": key '" + t.Id + "' has two entries (\"" + at->second->Value +
                             "\", then \"" + t.Value + "\")");
    }
    for (const TranslationTables::Table& other : tables.tables()) {
        if (&other == &table) continue;
        std::set<std::string> reported;
        for (const Translation& t : table.entries)
            if (!other.Has(t.Id) && reported.insert(t.Id).second)
                faults.push_back(other.file + ": key '" + t.Id + "' of " + table.file + " has no entry");
    }
}

std::string NameList(const std::vector<std::string>& names) {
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
    for (const Translation& t : reference.entries) expected.try_emplace(t.Id, PlaceholderNames(t.Value));
    std::vector<Placeholder> found;
    for (const TranslationTables::Table& table : tables.tables()) {
        for (const Translation& t : table.entries) {
            if (auto error = ReadPlaceholders(t.Value, found)) {
                faults.push_back(table.file + ": key '" + t.Id + "': " + *error);
                continue;
            }
            auto it = expected.find(t.Id);
            if (&table == &reference || it == expected.end()) continue;
            const std::vector<std::string> names = PlaceholderNames(t.Value);
            if (names != it->second)
                faults.push_back(table.file + ": key '" + t.Id + "' has placeholders " + NameList(names) + " where " +
                                 reference.file + " has " + NameList(it->second));
        }
    }
}

}  // namespace

std::vector<UsedKey> CollectContentKeys(const fs::path& contentRoot) {
    std::vector<UsedKey> keys;
    for (const fs::path& file : ContentFiles(contentRoot)) {
        const std::string shown = fs::relative(file, contentRoot).generic_string();
        const Engine::Json doc = Engine::ReadJsonFile(file, shown);
        if (file.extension() == ".asset") CollectAsset(doc, shown, keys);
        else CollectScene(doc, shown, keys);
    }
    return keys;
}

std::vector<std::string> CheckTranslationKeys(const fs::path& contentRoot, const std::vector<UsedKey>& programKeys) {
    std::vector<std::string> faults;
    try {
        const TranslationTables tables = TranslationTables::Read(contentRoot);
        for (const TranslationTables::Table& table : tables.tables()) CheckTable(tables, table, faults);
        CheckPlaceholders(tables, faults);
        std::vector<UsedKey> used = CollectContentKeys(contentRoot);
        used.insert(used.end(), programKeys.begin(), programKeys.end());
        for (const UsedKey& use : used)
            for (const std::string& file : tables.FilesMissing(use.key))
                faults.push_back(use.place + ": key '" + use.key + "' has no entry in " + file);
    } catch (const Engine::ContentError& e) {
        faults.push_back(e.what());
    }
    return faults;
}

}  // namespace Quillfen::Localization
