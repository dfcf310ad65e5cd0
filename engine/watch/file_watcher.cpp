/*
 * Chooses the backend behind a FileWatcher, falling back to polling when notification is not
 * preferred or yields null, and narrows reported paths to files still on disk.
 */
#include "engine/watch/file_watcher.h"

#include "engine/watch/watcher_backends.h"

namespace Engine {

Result<std::unique_ptr<FileWatcher>> FileWatcher::Open(const std::filesystem::path& root, WatchMethod preferred) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return Status::Fail(ErrorCode::NotFound, root.string() + ": no folder to watch");
    std::unique_ptr<FileWatcher> watcher;
    if (preferred == WatchMethod::Notify) watcher = Watch::OpenNotifyWatcher(root);
    if (!watcher) watcher = Watch::OpenPollWatcher(root);
    return watcher;
}

namespace Watch {

std::vector<std::string> ThoseThatExist(const std::filesystem::path& root, const std::set<std::string>& candidates) {
    std::vector<std::string> found;
    for (const std::string& file : candidates) {
        std::error_code ec;
        // With an error_code this returns false instead of throwing, so a vanished file is
        // dropped; the set's order keeps the result sorted.
        if (std::filesystem::is_regular_file(root / file, ec)) found.push_back(file);
    }
    return found;
}

}  // namespace Watch
}  // namespace Engine
