#pragma once
// The content check of the translation tables: every key the content uses (the
// LocalizationID and HintLocalizationID fields of scenes, templates and assets,
// and "ItemID_<n>" of every item kind) and every key the program asks for has
// an entry in every table, no table holds a key twice, the tables hold the
// same keys, and every table's text of a key holds the same placeholders
// ("{count}", localization/placeholders.h) as the first table's.
#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Localization {

/// A key and where it is used, for messages.
struct UsedKey {
    std::string key;    ///< The translation key.
    std::string place;  ///< "scenes/Game.scene: object 'Title', field 'LocalizationID'", or the program part.
};

/// Asset records of one type that name a translation key by a whole-number
/// field: the module that owns the type says how (items: "ItemID_<ID>").
struct NumberedKeyRule {
    std::string type;    ///< The record's described type name.
    std::string field;   ///< Its whole-number field.
    std::string prefix;  ///< The key is the prefix followed by the number.
    std::string use;     ///< What the key names, for messages ("item name").
};

/// Every key used by the scenes, templates and assets under `contentRoot`, in
/// file order; throws ContentError for a file that is not a content record.
std::vector<UsedKey> CollectContentKeys(const std::filesystem::path& contentRoot,
                                        const std::vector<NumberedKeyRule>& numbered = {});

/// The faults found, one message each (empty: the tables are complete). A
/// content file that cannot be read is a fault too.
std::vector<std::string> CheckTranslationKeys(const std::filesystem::path& contentRoot,
                                              const std::vector<UsedKey>& programKeys,
                                              const std::vector<NumberedKeyRule>& numbered = {});

}  // namespace Quillfen::Localization
