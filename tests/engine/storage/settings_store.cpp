/*
 * Exercises a store of text values by key that lives in an SQLite file, both as separate instances
 * and as the shared one. A store opens its file on construction and keeps any failure, which later
 * calls hand back as an error value instead of throwing. The shared store follows a data directory
 * that is state of the whole process, so tests that redirect it pass an empty path when they
 * finish. Environment variables and the file size limit are also process-wide and are put back
 * after use.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct TempDir : QuillfenTest::TempDir {
    TempDir() : QuillfenTest::TempDir("store") {}
};

/// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied before the variable is changed, because the pointer from getenv
        // may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1);
        else unsetenv(name);
    }

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive this
    // object; the tests pass literals.
    const char* name;
    // Empty means the variable was not set at all, which is restored with unsetenv. A variable
    // that was set to an empty text holds "" here and is set to that again.
    std::optional<std::string> previous;
};

TEST(SettingsStore, KeepsTextsByKeyAcrossReopening) {
    TempDir dir;
    // Nothing creates the "nested" folder beforehand, so opening the store has to make it.
    const fs::path file = dir.path() / "nested" / "settings.db";
    const std::string big(1 << 20, 'x');
    // The zero byte is added as a char, since a literal would be cut off there when turned into a
    // string. The text serves as both key and value, so a store that stopped at the zero or
    // mishandled quotes would fail to return it.
    const std::string awkward = std::string("quote \" back \\ nul ") + '\0' + " after \xc3\xa9";
    {
        // The inner scope destroys this store before the file is opened again, so the checks after
        // it read what was saved and not what one instance remembered.
        Engine::SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("Auto").value());
        EXPECT_EQ(store.GetString("Auto").value(), std::nullopt);
        EXPECT_EQ(store.GetString("Auto", "fallback").value(), "fallback");
        EXPECT_TRUE(store.SetString("Auto", "first"));
        EXPECT_TRUE(store.SetString("Auto", "second"));
        EXPECT_TRUE(store.SetString("Empty", ""));
        EXPECT_TRUE(store.SetString("Big", big));
        EXPECT_TRUE(store.SetString(awkward, awkward));
        EXPECT_TRUE(store.SetStrings({{"A", "1"}, {"B", "2"}}));
    }
    Engine::SettingsStore store(file);
    EXPECT_EQ(store.GetString("Auto").value(), "second");
    EXPECT_TRUE(store.HasKey("Empty").value());
    // A stored empty text counts as present, so the fallback must not replace it.
    EXPECT_EQ(store.GetString("Empty", "fallback").value(), "");
    EXPECT_EQ(store.GetString("Big").value(), big);
    EXPECT_EQ(store.GetString(awkward).value(), awkward);
    EXPECT_EQ(store.GetString("A").value(), "1");
    EXPECT_EQ(store.GetString("B").value(), "2");
    EXPECT_TRUE(store.DeleteKey("Auto"));
    // Deleting a key that does not exist is a success, not an error.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("Auto").value());
    EXPECT_EQ(store.GetString("auto").value(), std::nullopt);  // keys are case-sensitive
}

TEST(SettingsStore, AFileThatIsNoDatabaseIsAnErrorNamingIt) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before the store opens it.
    std::ofstream(file) << "this is not an SQLite database, just some text that is long enough to be looked at";
    Engine::SettingsStore store(file);
    ASSERT_FALSE(store.opened()) << "opened a broken database";
    EXPECT_TRUE(store.damaged());
    EXPECT_EQ(store.opened().code(), Engine::ErrorCode::BadContent);
    EXPECT_NE(store.opened().error().find(file.string()), std::string::npos) << store.opened().error();
    // Every call on it fails with the same message instead of touching the file.
    EXPECT_EQ(store.GetString("Auto").error(), store.opened().error());
    EXPECT_EQ(store.SetString("Auto", "x").error(), store.opened().error());
    EXPECT_EQ(store.DeleteKey("Auto").error(), store.opened().error());
}

TEST(SettingsStore, ADirectoryThatCannotBeMadeIsAnErrorNamingIt) {
    TempDir dir;
    std::ofstream(dir.path() / "plain-file") << "x";
    // The parent of this path is a regular file, so the directory can't be created. That is an I/O
    // error and not damage, since no settings file exists.
    const fs::path file = dir.path() / "plain-file" / "settings.db";
    Engine::SettingsStore store(file);
    ASSERT_FALSE(store.opened()) << "opened a store below a plain file";
    EXPECT_FALSE(store.damaged()) << "nothing to set aside";
    EXPECT_EQ(store.opened().code(), Engine::ErrorCode::Io);
    EXPECT_NE(store.opened().error().find((dir.path() / "plain-file").string()), std::string::npos)
        << store.opened().error();
}

TEST(SettingsStore, DataDirectoryFollowsTheEnvironmentAndTheProgram) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // Null leaves a variable unset and "" sets it to nothing; both fall through to the next
    // source. The program's own variable is used as it stands, while the other two get a
    // subfolder: /tmp/xdg becomes /tmp/xdg/quillfen.
    const Case cases[] = {
        {"/tmp/qf-data", "/tmp/xdg", "/tmp/home", "/tmp/qf-data"},
        {nullptr, "/tmp/xdg", "/tmp/home", "/tmp/xdg/quillfen"},
        {"", "/tmp/xdg", "/tmp/home", "/tmp/xdg/quillfen"},
        {nullptr, nullptr, "/tmp/home", "/tmp/home/.local/share/quillfen"},
        {nullptr, "", "/tmp/home", "/tmp/home/.local/share/quillfen"},
    };
    for (const Case& c : cases) {
        ScopedEnv dataDir("QUILLFEN_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Engine::SettingsStore::DefaultDataDirectory(), c.expected)
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST(SettingsStore, SharedStoreMovesWithTheProgramsDirectory) {
    TempDir first, second;
    Engine::SettingsStore::UseDataDirectory(first.path());
    EXPECT_TRUE(Engine::SettingsStore::Shared().SetString("Auto", "in first"));
    Engine::SettingsStore::UseDataDirectory(second.path());
    EXPECT_EQ(Engine::SettingsStore::DataDirectory(), second.path());
    EXPECT_FALSE(Engine::SettingsStore::Shared().HasKey("Auto").value());
    EXPECT_EQ(Engine::SettingsStore::Shared().file(), second.path() / "settings.db");
    Engine::SettingsStore::UseDataDirectory(first.path());
    // Going back to the first directory finds its value again, so switching neither moved nor
    // erased the earlier file.
    EXPECT_EQ(Engine::SettingsStore::Shared().GetString("Auto").value(), "in first");
    Engine::SettingsStore::UseDataDirectory({});
}

TEST(SettingsStore, ADamagedSharedFileIsSetAsideAndAFreshStoreStarted) {
    struct Case {
        const char* what;
        std::vector<std::string> before;  ///< Files already in the directory, each holding "old".
        std::string kept;                 ///< Where the damaged file goes.
    };
    // The damaged file never overwrites one kept earlier. The first copy has no number and
    // counting starts at 2, so with two copies present the next is settings.db.damaged.3.
    const Case cases[] = {
        {"first time", {}, "settings.db.damaged"},
        {"damaged before", {"settings.db.damaged"}, "settings.db.damaged.2"},
        {"twice before", {"settings.db.damaged", "settings.db.damaged.2"}, "settings.db.damaged.3"},
    };
    const std::string garbage = "this is not an SQLite database, just some text that is long enough to be looked at";
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& name : c.before) std::ofstream(dir.path() / name) << "old";
        std::ofstream(dir.path() / "settings.db") << garbage;
        Engine::SettingsStore::UseDataDirectory(dir.path());
        Engine::SettingsStore& store = Engine::SettingsStore::Shared();
        EXPECT_TRUE(store.SetString("Auto", "new"));
        EXPECT_EQ(store.GetString("Auto").value(), "new") << c.what;

        std::ifstream kept(dir.path() / c.kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage) << c.what;
        const std::optional<std::string> report = store.TakeDamageReport();
        ASSERT_TRUE(report) << c.what;
        EXPECT_NE(report->find((dir.path() / "settings.db").string() + ": "), std::string::npos) << *report;
        EXPECT_NE(report->find("file is not a database"), std::string::npos) << *report;
        EXPECT_NE(report->find("kept as " + (dir.path() / c.kept).string() + " and a fresh settings store was started"),
                  std::string::npos)
            << *report;
        // Taking the report also clears it, so a second call returns nothing.
        EXPECT_FALSE(store.TakeDamageReport()) << "told once";
        Engine::SettingsStore::UseDataDirectory({});
    }
}

TEST(SettingsStore, AWritePastTheFileSizeLimitFailsAndKeepsTheOldValue) {
    TempDir dir;
    Engine::SettingsStore store(dir.path() / "settings.db");
    EXPECT_TRUE(store.SetString("Auto", "before"));
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered, so the process may raise it again without special rights. At
    // 65,536 bytes it is a sixteenth of the 1,048,576 byte value written below.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Engine::Status written = store.SetString("Auto", std::string(1 << 20, 'x'));
    // Restored before the result is checked, because the limit applies to each file this process
    // writes, including any test output.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(written.code(), Engine::ErrorCode::Io) << "a full disk is the system's refusal, not a damaged file";
    EXPECT_NE(written.error().find((dir.path() / "settings.db").string()), std::string::npos) << written.error();
    EXPECT_EQ(store.GetString("Auto").value(), "before");
}

}  // namespace
