/*
 * Runs the same checks on both ways of watching a folder, by notification and by polling. Each
 * parameterised test prepares a temporary folder, opens a watcher, alters files and compares the
 * paths that Changes() returns, relative to that folder. Files already there at opening count as
 * known, and a call to Changes() covers what happened since the one before, so the order of
 * writing, opening and asking matters.
 */
#include "engine/watch/file_watcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

using Engine::FileWatcher;
using Engine::WatchMethod;
using Files = std::vector<std::string>;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// Saves as editors do: the new text goes to a scratch file that is renamed over the old one.
void SaveByRename(const std::filesystem::path& file, const std::string& text) {
    const auto scratch = file.parent_path() / ("." + file.filename().string() + ".swp");
    Write(scratch, text);
    std::filesystem::rename(scratch, file);
}

class FileWatcherTest : public testing::TestWithParam<WatchMethod> {
protected:
    QuillfenTest::TempDir dir{"watch"};
    std::unique_ptr<FileWatcher> Open() {
        auto opened = FileWatcher::Open(dir.path(), GetParam());
        EXPECT_TRUE(opened) << opened.error();
        // Makes sure that the requested method is really in use; a quiet switch to the other one
        // would test the same method twice.
        EXPECT_EQ((*opened)->method(), GetParam());
        return std::move(*opened);
    }
};

TEST_P(FileWatcherTest, AFileReplacedByRenameIsSeenOnceAndItsScratchFileNever) {
    Write(dir.path() / "assets/stats/Health.asset", "{\"a\": 1}");
    auto watcher = Open();
    EXPECT_EQ(watcher->Changes(), Files{});
    SaveByRename(dir.path() / "assets/stats/Health.asset", "{\"a\": 2}");
    EXPECT_EQ(watcher->Changes(), Files{"assets/stats/Health.asset"});
    EXPECT_EQ(watcher->Changes(), Files{});
}

TEST_P(FileWatcherTest, ReportsWrittenAndNewFilesSortedButNotDeletedOnes) {
    Write(dir.path() / "b.scene", "old");
    Write(dir.path() / "gone.asset", "old");
    auto watcher = Open();
    // The file grows from 3 to 15 bytes, so the change shows in its size as well as in its time.
    Write(dir.path() / "b.scene", "new, and longer");
    Write(dir.path() / "a.dialogue", "title: Start");
    Write(dir.path() / "gone.asset", "written, then deleted");
    std::filesystem::remove(dir.path() / "gone.asset");
    EXPECT_EQ(watcher->Changes(), (Files{"a.dialogue", "b.scene"}));
}

TEST_P(FileWatcherTest, SeesFilesInFoldersMadeWhileWatching) {
    auto watcher = Open();
    Write(dir.path() / "audio/banks/Music.audiobank", "{}");
    EXPECT_EQ(watcher->Changes(), Files{"audio/banks/Music.audiobank"});
    // The second write shows that the new folder is itself being watched, not just listed once
    // when it appeared.
    Write(dir.path() / "audio/banks/Music.audiobank", "{\"changed\": true}");
    EXPECT_EQ(watcher->Changes(), Files{"audio/banks/Music.audiobank"});
}

TEST_P(FileWatcherTest, AFolderMovedInBringsItsFiles) {
    QuillfenTest::TempDir outside{"watch-outside"};
    Write(outside.path() / "trees/Kid.tree", "{}");
    auto watcher = Open();
    // The file inside was written before the watcher opened and is not touched again; the folder's
    // arrival is the sole sign of it.
    std::filesystem::rename(outside.path() / "trees", dir.path() / "trees");
    EXPECT_EQ(watcher->Changes(), Files{"trees/Kid.tree"});
}

INSTANTIATE_TEST_SUITE_P(Methods, FileWatcherTest, testing::Values(WatchMethod::Notify, WatchMethod::Poll),
                         [](const auto& info) { return info.param == WatchMethod::Notify ? "Notify" : "Poll"; });

TEST(FileWatcher, AMissingFolderIsNotFound) {
    QuillfenTest::TempDir dir{"watch-missing"};
    // No method is passed, so this runs once with the default, outside the parameterised suite.
    auto opened = FileWatcher::Open(dir.path() / "no-such-folder");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.code(), Engine::ErrorCode::NotFound);
    EXPECT_NE(opened.error().find("no-such-folder: no folder to watch"), std::string::npos);
}

}  // namespace
