#pragma once
// The persistent key/value settings store: text values by text key, one row
// per key in an SQLite database. Every write is one transaction, so a crash
// or a killed process leaves either the old or the new value, never half. A
// write the disk or a file-size limit refuses fails like any other (the store
// ignores SIGXFSZ, which would otherwise end the program). Every call reports
// its failure as a Status or Result naming the file; none throws.
//
// The database lives in the user's data directory, "settings.db" inside
//   $QUILLFEN_DATA_DIR, or a directory set by the program (its --data-dir flag),
//   else $XDG_DATA_HOME/quillfen, else ~/.local/share/quillfen.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/result.h"

struct sqlite3;

namespace Engine {

class SettingsStore {
public:
    /// Opens (creating when missing) the database file and its directory; opened() tells
    /// whether that worked. A store that failed to open fails every call with the same message.
    explicit SettingsStore(std::filesystem::path databaseFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& file() const { return path; }
    /// Success, or why the database could not be opened (the message names the file).
    const Status& opened() const { return openStatus; }
    /// Whether opening failed because the file is no database or a damaged one.
    bool damaged() const { return damagedFile; }

    /// Whether `key` has a row.
    [[nodiscard]] Result<bool> HasKey(std::string_view key) const;
    /// The text under `key`, or nothing when the key is absent.
    [[nodiscard]] Result<std::optional<std::string>> GetString(std::string_view key) const;
    /// The text under `key`, or `fallback` when the key is absent.
    [[nodiscard]] Result<std::string> GetString(std::string_view key, std::string_view fallback) const;
    /// Stores `value` under `key` (adding or replacing the row) in one transaction.
    [[nodiscard]] Status SetString(std::string_view key, std::string_view value);
    /// Stores several keys in one transaction: all of them land or none.
    [[nodiscard]] Status SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values);
    /// Removes the key; nothing happens when it is absent.
    [[nodiscard]] Status DeleteKey(std::string_view key);

    // The program's store.
    /// The data directory the rules above choose (without any override set by the program).
    static std::filesystem::path DefaultDataDirectory();
    /// Moves the program's store to `directory` (the --data-dir flag; tests use a temporary one).
    /// The shared store is reopened there on its next use.
    static void UseDataDirectory(std::filesystem::path directory);
    /// The directory the shared store uses now.
    static std::filesystem::path DataDirectory();
    /// The program's store, opened on first use. A damaged file is renamed to
    /// "settings.db.damaged" (".damaged.2", ... when taken) and a fresh store is
    /// started beside it, which TakeDamageReport then tells. When no store can be opened the
    /// one returned has a failed opened(), and the next call tries again.
    static SettingsStore& Shared();

    /// What happened when this store was opened in place of a damaged file, once: the
    /// first call returns it, later calls nothing.
    std::optional<std::string> TakeDamageReport() { return std::exchange(damageReport, std::nullopt); }

private:
    Status Open();
    Status Execute(const char* sql) const;
    Status Fail(std::string_view what) const;

    std::filesystem::path path;  ///< The database file.
    sqlite3* db = nullptr;       ///< Open for the store's lifetime; null when opening failed.
    Status openStatus;           ///< Why opening failed; ok when open.
    bool damagedFile = false;    ///< Opening failed on a file that is no database or a damaged one.
    std::optional<std::string> damageReport;  ///< Set by Shared() when it started afresh.
};

}  // namespace Engine
