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

/// Every key used by the scenes, templates and assets under `contentRoot`, in file order.
std::vector<UsedKey> CollectContentKeys(const std::filesystem::path& contentRoot);

/// The faults found, one message each (empty: the tables are complete). A
/// content file that cannot be read is a fault too.
std::vector<std::string> CheckTranslationKeys(const std::filesystem::path& contentRoot,
                                              const std::vector<UsedKey>& programKeys);

}  // namespace Quillfen::Localization
