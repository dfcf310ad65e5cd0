#pragma once
// FileWatcher: which files of a folder (sub-folders included, new ones too)
// changed since it was last asked. Editors save by writing a scratch file and
// renaming it over the old one; such a save is one change of the file saved,
// and the scratch file, gone by the time it is asked, is not reported.
//
//   auto watcher = FileWatcher::Open("content");
//   if (watcher) for (const std::string& file : (*watcher)->Changes()) Reload(file);
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Engine {

/// How a watcher learns of changes.
enum class WatchMethod {
    Notify,  ///< The kernel tells it (inotify); where that is missing, Open polls instead.
    Poll,    ///< It compares the folder with what it saw at the last call (size, time, file identity).
};

class FileWatcher {
public:
    /// Starts watching every file under `root`. Fails with NotFound when `root` is no folder.
    static Result<std::unique_ptr<FileWatcher>> Open(const std::filesystem::path& root,
                                                     WatchMethod preferred = WatchMethod::Notify);
    virtual ~FileWatcher() = default;

    /// The method in use (Poll when Notify was asked for and is missing).
    virtual WatchMethod method() const = 0;
    /// Files written, created or renamed into place since the last call, relative to the root with
    /// '/' separators, sorted, each once; files no longer there are left out. Allocates only when
    /// something changed (Notify) or on each call (Poll, which scans the folder).
    virtual std::vector<std::string> Changes() = 0;
};

}  // namespace Engine
