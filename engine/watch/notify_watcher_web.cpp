// A browser's file system has no change notifications: the watcher polls.
#include "engine/watch/watcher_backends.h"

namespace Engine::Watch {

std::unique_ptr<FileWatcher> OpenNotifyWatcher(const std::filesystem::path&) { return nullptr; }

}  // namespace Engine::Watch
