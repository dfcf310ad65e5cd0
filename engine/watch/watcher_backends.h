#pragma once
// The two ways a FileWatcher learns of changes; only file_watcher.cpp makes them.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/watch/file_watcher.h"

namespace Engine::Watch {

/// inotify on the folder and every sub-folder; null when the system offers none.
std::unique_ptr<FileWatcher> OpenNotifyWatcher(const std::filesystem::path& root);
/// Compares the folder with its previous scan at each call.
std::unique_ptr<FileWatcher> OpenPollWatcher(const std::filesystem::path& root);

/// The files of `candidates` (relative to `root`) that are regular files now, in order.
std::vector<std::string> ThoseThatExist(const std::filesystem::path& root, const std::set<std::string>& candidates);

}  // namespace Engine::Watch
