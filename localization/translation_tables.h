#pragma once
// The game's translation tables read straight from a content folder, for
// checks outside the running game (the key check, the dialogue checker): the
// manifest's resource "Localizations" names one Language file per language.
// Reading throws Engine::ContentError naming the file and field at fault.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "localization/translation.h"

namespace Quillfen::Localization {

class TranslationTables {
public:
    /// One language as authored.
    struct Table {
        std::string language;               ///< The field of the Localization naming it ("EnglishUS").
        std::string file;                   ///< Its path relative to the content folder.
        std::vector<Translation> entries;   ///< In file order, duplicates included.

        /// True when some entry has the key.
        bool Has(std::string_view key) const;
    };

    /// The tables of `contentRoot`'s "Localizations" resource: EnglishUS, then Danish.
    static TranslationTables Read(const std::filesystem::path& contentRoot);

    /// True when every table has an entry for `key`.
    bool Has(std::string_view key) const;
    /// The files of the tables without an entry for `key`.
    std::vector<std::string> FilesMissing(std::string_view key) const;
    const std::vector<Table>& tables() const { return all; }
    /// The file of the "Localizations" resource itself.
    const std::string& resourceFile() const { return resource; }

private:
    std::string resource;
    std::vector<Table> all;
};

}  // namespace Quillfen::Localization
