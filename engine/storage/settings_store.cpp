#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <cstdlib>

namespace Engine {

namespace {

/// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return ok; }
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(stmt); }
    void Reset() { sqlite3_reset(stmt); }
    std::string ColumnText(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }

private:
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

std::filesystem::path& DirectoryOverride() {
    static std::filesystem::path directory;
    return directory;
}

std::unique_ptr<SettingsStore>& SharedStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path databaseFile) : path(std::move(databaseFile)) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) throw StorageError(path.string() + ": cannot create the directory: " + ec.message());
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = path.string() + ": cannot open the settings store: " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
        throw StorageError(message);
    }
    sqlite3_busy_timeout(db, 2000);
    try {
        // The rollback journal with full syncs: a write either commits whole or
        // is rolled back when the database is next opened.
        Execute("PRAGMA journal_mode = DELETE");
        Execute("PRAGMA synchronous = FULL");
        Execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    } catch (...) {
        sqlite3_close(db);
        db = nullptr;
        throw;
    }
}

SettingsStore::~SettingsStore() { sqlite3_close(db); }

void SettingsStore::Fail(std::string_view what) const {
    throw StorageError(path.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(db));
}

void SettingsStore::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = path.string() + ": " + sql + ": " + (error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw StorageError(message);
    }
}

bool SettingsStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

std::optional<std::string> SettingsStore::GetString(std::string_view key) const {
    Statement select(db, "SELECT value FROM settings WHERE key = ?1");
    if (!select) Fail("cannot read");
    select.Bind(1, key);
    int rc = select.Step();
    if (rc == SQLITE_ROW) return select.ColumnText(0);
    if (rc != SQLITE_DONE) Fail("cannot read '" + std::string(key) + "'");
    return std::nullopt;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value = GetString(key);
    return value ? std::move(*value) : std::string(fallback);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { SetStrings({{key, value}}); }

void SettingsStore::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    Execute("BEGIN IMMEDIATE");
    try {
        Statement upsert(db, kUpsert);
        if (!upsert) Fail("cannot write");
        for (const auto& [key, value] : values) {
            upsert.Bind(1, key);
            upsert.Bind(2, value);
            if (upsert.Step() != SQLITE_DONE) Fail("cannot write '" + std::string(key) + "'");
            upsert.Reset();
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    Statement remove(db, "DELETE FROM settings WHERE key = ?1");
    if (!remove) Fail("cannot delete");
    remove.Bind(1, key);
    if (remove.Step() != SQLITE_DONE) Fail("cannot delete '" + std::string(key) + "'");
}

std::filesystem::path SettingsStore::DefaultDataDirectory() {
    if (const char* dir = std::getenv("QUILLFEN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quillfen";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillfen";
    return std::filesystem::current_path() / "quillfen-data";
}

void SettingsStore::UseDataDirectory(std::filesystem::path directory) {
    DirectoryOverride() = std::move(directory);
    SharedStore().reset();
}

std::filesystem::path SettingsStore::DataDirectory() {
    return DirectoryOverride().empty() ? DefaultDataDirectory() : DirectoryOverride();
}

SettingsStore& SettingsStore::Shared() {
    std::unique_ptr<SettingsStore>& store = SharedStore();
    if (!store) store = std::make_unique<SettingsStore>(DataDirectory() / "settings.db");
    return *store;
}

}  // namespace Engine
