/*
 * Reads the authored translation tables from JSON files, without the asset database. Read follows
 * a chain: the manifest gives the path of the localization resource, whose fields give the path of
 * each language file, whose entries are copied out. Along the way place objects record the file
 * and field being read, for use in error messages. The lookups then work on the copies alone.
 */
#include "localization/translation_tables.h"

#include <algorithm>

#include "engine/content/content_reader.h"
#include "localization/localization.h"

namespace Quillfen::Localization {
namespace {

const Engine::Json& Fields(const Engine::Json& doc, Engine::ContentPlace& place) {
    return Engine::RequiredKey(doc, "fields", Engine::JsonKind::Object, "an object of fields", place);
}

std::vector<Translation> ReadEntries(const std::filesystem::path& root, const std::string& file) {
    // Must stay alive through the loop, because `list` refers into it.
    const Engine::Json doc = Engine::ReadJsonFile(root / file, file);
    Engine::NamedPlace place(file);
    const Engine::Json& list = Engine::RequiredKey(Fields(doc, place), "Translations", Engine::JsonKind::List,
                                                   "a list of translations", place);
    std::vector<Translation> entries;
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Adds the index to the place for this pass only, so a fault in the third entry is
        // reported at Translations[2].
        Engine::FieldScope scope(place, "Translations[" + std::to_string(i) + "]");
        if (!list[i].is_object()) Engine::ThrowExpected(place, "a record {\"Id\", \"Value\"}", list[i]);
        // Refusing other keys exposes a misspelt or stray field instead of ignoring it.
        Engine::RefuseUnknownKeys(list[i], {"Id", "Value"}, place);
        Translation t;
        t.Id = Engine::RequiredKey(list[i], "Id", Engine::JsonKind::Text, "a text", place).get<std::string>();
        t.Value = Engine::RequiredKey(list[i], "Value", Engine::JsonKind::Text, "a text", place).get<std::string>();
        entries.push_back(std::move(t));
    }
    return entries;
}

}  // namespace

// A linear scan with exact comparison; duplicates do not matter, as one match is enough.
bool TranslationTables::Table::Has(std::string_view key) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Translation& t) { return t.Id == key; });
}

TranslationTables TranslationTables::Read(const std::filesystem::path& contentRoot) {
    const Engine::Json manifest = Engine::ReadJsonFile(contentRoot / "manifest.json", "manifest.json");
    Engine::NamedPlace manifestPlace("manifest.json");
    const Engine::Json& resources =
        Engine::RequiredKey(manifest, "resources", Engine::JsonKind::Object, "an object of resources", manifestPlace);
    // Opened only after "resources" itself was found, so a fault in that key is placed at the top
    // level and later ones inside it.
    Engine::FieldScope inResources(manifestPlace, "resources");
    TranslationTables tables;
    tables.resource = Engine::RequiredKey(resources, Localization::kResourceName, Engine::JsonKind::Text,
                                          "the path of the translation tables", manifestPlace)
                          .get<std::string>();

    const Engine::Json doc = Engine::ReadJsonFile(contentRoot / tables.resource, tables.resource);
    Engine::NamedPlace place(tables.resource);
    const Engine::Json& fields = Fields(doc, place);
    // This order is also the order of tables() and of FilesMissing. Both fields are required, so a
    // Read that returns has always produced both tables.
    for (const char* language : {"EnglishUS", "Danish"}) {
        Table table;
        table.language = language;
        table.file = Engine::RequiredKey(fields, language, Engine::JsonKind::Text, "the path of a Language", place)
                         .get<std::string>();
        table.entries = ReadEntries(contentRoot, table.file);
        tables.all.push_back(std::move(table));
    }
    return tables;
}

bool TranslationTables::Has(std::string_view key) const {
    // With no tables at all, as in a default-constructed object, this is true for every key.
    return std::all_of(all.begin(), all.end(), [&](const Table& t) { return t.Has(key); });
}

// The result is empty exactly when Has(key) is true.
std::vector<std::string> TranslationTables::FilesMissing(std::string_view key) const {
    std::vector<std::string> files;
    for (const Table& t : all)
        if (!t.Has(key)) files.push_back(t.file);
    return files;
}

}  // namespace Quillfen::Localization
