/*
 * Keeps text settings in an SQLite table and carries each committed write on to storage that
 * outlives the program. The constructor opens the database and records the outcome; after a failed
 * open the handle is null, so reads and writes return the recorded failure before they touch it. A
 * write calls PersistDataDirectory only once its change is committed. Shared holds the program's
 * store in a function static, replaces it as long as it fails to open, and moves a damaged file
 * aside first; UseDataDirectory drops it so that the next call opens elsewhere.
 */
#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <mutex>

#include "engine/storage/persist.h"

namespace Engine {

namespace {

/// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves stmt null, which sqlite3_finalize accepts, so the destructor needs
    // no check.
    Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return ok; }
    // SQLITE_STATIC makes SQLite read the caller's bytes in place: the text must stay alive and
    // unchanged until the statement has been stepped.
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(stmt); }
    void Reset() { sqlite3_reset(stmt); }
    std::string ColumnText(int column) const {
        // Reading bytes and a length, not a C string, keeps zero bytes inside a value. SQLite
        // returns a null pointer for a zero-length value, hence the empty literal.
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

/// Whether an SQLite result code says the file is no database or a damaged one.
bool IsDamaged(int code) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11,
    // SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// The outcome code of SQLite's last failure on `db`: a damaged file is bad
/// content, anything else (full disk, locked, no rights) the system's refusal.
ErrorCode CodeOf(sqlite3* db) {
    return db && IsDamaged(sqlite3_extended_errcode(db)) ? ErrorCode::BadContent : ErrorCode::Io;
}

/// "<file>.damaged", or the first of "<file>.damaged.2", ".3", ... that is free.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    // With "settings.db.damaged" and "settings.db.damaged.2" taken, the loop tests both, then
    // stops at ".damaged.3". If the check itself fails, exists returns false and the current name
    // is used.
    std::filesystem::path kept = file.string() + ".damaged";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(kept, ec); ++n) kept = file.string() + ".damaged." + std::to_string(n);
    return kept;
}

// ?1 and ?2 are the key and value positions that SetStrings binds; `excluded` is the row the
// insert would have added.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path databaseFile) : path(std::move(databaseFile)) {
    // Past a file-size limit the kernel sends SIGXFSZ, whose default ends the program in
    // the middle of a save; ignored, the write fails with EFBIG and the save reports it.
    static std::once_flag ignoreFileSizeSignal;
    std::call_once(ignoreFileSizeSignal, [] { std::signal(SIGXFSZ, SIG_IGN); });
    openStatus = Open();
    // A failed open can still leave a handle behind. Its error code has to be read before the
    // close frees it, and closing here means Shared renames a file this store no longer holds
    // open.
    if (!openStatus && db) {
        damagedFile = IsDamaged(sqlite3_extended_errcode(db));
        sqlite3_close(db);
        db = nullptr;
    }
}

Status SettingsStore::Open() {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return Status::Fail(ErrorCode::Io, path.string() + ": cannot create the directory: " + ec.message());
    // SQLite puts off reading the file, so one that is no database usually passes here and fails
    // at the statements below.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return Status::Fail(CodeOf(db), path.string() + ": cannot open the settings store: " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_busy_timeout(db, 2000);
    // The rollback journal with full syncs: a write either commits whole or
    // is rolled back when the database is next opened.
    for (const char* sql : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL",
                            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"})
        if (Status s = Execute(sql); !s) return s;
    return {};
}

SettingsStore::~SettingsStore() { sqlite3_close(db); }

Status SettingsStore::Fail(std::string_view what) const {
    return Status::Fail(CodeOf(db), path.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(db));
}

Status SettingsStore::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The text is copied into `message` before sqlite3_free releases SQLite's buffer.
        std::string message = path.string() + ": " + sql + ": " + (error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return Status::Fail(CodeOf(db), std::move(message));
    }
    return {};
}

Result<bool> SettingsStore::HasKey(std::string_view key) const {
    Result<std::optional<std::string>> value = GetString(key);
    if (!value) return value.state();
    return value->has_value();
}

Result<std::optional<std::string>> SettingsStore::GetString(std::string_view key) const {
    if (!openStatus) return openStatus;
    Statement select(db, "SELECT value FROM settings WHERE key = ?1");
    if (!select) return Fail("cannot read");
    select.Bind(1, key);
    int rc = select.Step();
    // A stored empty text comes back as a string of length 0, distinct from the empty optional
    // that stands for an absent key.
    if (rc == SQLITE_ROW) return std::optional<std::string>(select.ColumnText(0));
    if (rc != SQLITE_DONE) return Fail("cannot read '" + std::string(key) + "'");
    return std::optional<std::string>();
}

Result<std::string> SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    Result<std::optional<std::string>> value = GetString(key);
    if (!value) return value.state();
    return *value ? std::move(**value) : std::string(fallback);
}

Status SettingsStore::SetString(std::string_view key, std::string_view value) { return SetStrings({{key, value}}); }

Status SettingsStore::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    if (!openStatus) return openStatus;
    // IMMEDIATE takes the write lock now, so any wait for another writer (up to the 2000 ms busy
    // timeout) comes before the first row is written.
    if (Status begun = Execute("BEGIN IMMEDIATE"); !begun) return begun;
    // The lambda leads every failure to the one rollback below and finalizes the statement before
    // it runs. Error texts are built inside, while db still holds the error they describe.
    Status written = [&]() -> Status {
        Statement upsert(db, kUpsert);
        if (!upsert) return Fail("cannot write");
        for (const auto& [key, value] : values) {
            upsert.Bind(1, key);
            upsert.Bind(2, value);
            if (upsert.Step() != SQLITE_DONE) return Fail("cannot write '" + std::string(key) + "'");
            // SQLite refuses new bindings on a stepped statement until it is reset. A key listed
            // twice ends with its later value, since the second pass updates the row.
            upsert.Reset();
        }
        return Execute("COMMIT");
    }();
    // The rollback's own result is ignored: SQLite may already have rolled back by itself, as it
    // can on a full disk, and `written` keeps the first error.
    if (!written) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    else PersistDataDirectory();
    return written;
}

Status SettingsStore::DeleteKey(std::string_view key) {
    if (!openStatus) return openStatus;
    // No BEGIN is needed: a lone statement is its own transaction, committed when Step returns
    // SQLITE_DONE, which an absent key gives as well.
    Statement remove(db, "DELETE FROM settings WHERE key = ?1");
    if (!remove) return Fail("cannot delete");
    remove.Bind(1, key);
    if (remove.Step() != SQLITE_DONE) return Fail("cannot delete '" + std::string(key) + "'");
    PersistDataDirectory();
    return {};
}

std::filesystem::path SettingsStore::DefaultDataDirectory() {
    // A variable that is set but empty counts as unset. This one names the directory itself; the
    // two below name a base that gets a subdirectory.
    if (const char* dir = std::getenv("QUILLFEN_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quillfen";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillfen";
    return std::filesystem::current_path() / "quillfen-data";
}

void SettingsStore::UseDataDirectory(std::filesystem::path directory) {
    DirectoryOverride() = std::move(directory);
    // Destroys the current store and closes its database, so references handed out by Shared()
    // before this call must not be used again.
    SharedStore().reset();
}

std::filesystem::path SettingsStore::DataDirectory() {
    return DirectoryOverride().empty() ? DefaultDataDirectory() : DirectoryOverride();
}

SettingsStore& SettingsStore::Shared() {
    std::unique_ptr<SettingsStore>& store = SharedStore();
    // A store that could not be opened is tried again: the disk may have room now.
    if (store && store->opened()) return *store;
    const std::filesystem::path file = DataDirectory() / "settings.db";
    // Assigning destroys a store that failed earlier, which ends references to it from previous
    // calls.
    store = std::make_unique<SettingsStore>(file);
    if (store->opened() || !store->damaged()) return *store;
    // Kept whole for whoever wants to recover it; the game goes on with a fresh store.
    const std::string failure = store->opened().error();
    const std::filesystem::path kept = FreeDamagedName(file);
    std::error_code ec;
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        store->openStatus = Status::Fail(ErrorCode::BadContent, failure + "; it could not be set aside as " + kept.string() + ": " + ec.message());
        return *store;
    }
    // SQLite finds a rollback journal by the database's name. Left behind, the old journal could
    // be played back into the fresh file; moved, it stays paired with the damaged one. Usually
    // there is none, so an error here is ignored.
    std::filesystem::rename(file.string() + "-journal", kept.string() + "-journal", ec);
    store = std::make_unique<SettingsStore>(file);
    if (store->opened())
        store->damageReport = failure + "; the damaged file is kept as " + kept.string() +
                              " and a fresh settings store was started: earlier saves and settings are not loaded";
    return *store;
}

}  // namespace Engine
