#pragma once
// A translation table made in a test and loaded as the program's current one;
// the shared table is dropped again when the fixture goes, so tests do not
// see each other's texts.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "localization/language.h"
#include "localization/localization_manager.h"

namespace QuillfenTest {

/// A Language asset holding `entries` in order (duplicates kept).
inline std::shared_ptr<Quillfen::Localization::Language> MakeLanguage(
    std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto language = std::make_shared<Quillfen::Localization::Language>();
    for (const auto& [id, value] : entries) language->Translations.push_back({id, value});
    return language;
}

class LoadedTable {
public:
    explicit LoadedTable(std::initializer_list<std::pair<const char*, const char*>> entries)
        : language(MakeLanguage(entries)) {
        Quillfen::Localization::LocalizationManager::Load(*language);
    }
    ~LoadedTable() { Quillfen::Localization::LocalizationManager::UseResources(nullptr); }
    LoadedTable(const LoadedTable&) = delete;
    LoadedTable& operator=(const LoadedTable&) = delete;

    std::shared_ptr<Quillfen::Localization::Language> language;
};

}  // namespace QuillfenTest
