// inotify: one watch per folder, added for new folders as they appear. A file
// counts as changed when it is closed after writing or renamed into place; a
// scratch file that is renamed away or deleted before the next call is
// forgotten, so an editor's save by rename is one change of the saved file.
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>

#include "engine/log/log.h"
#include "engine/watch/watcher_backends.h"

namespace Engine::Watch {
namespace {

constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

class NotifyWatcher final : public FileWatcher {
public:
    NotifyWatcher(int descriptor, std::filesystem::path r) : fd(descriptor), root(std::move(r)) { WatchTree("", false); }
    ~NotifyWatcher() override { ::close(fd); }
    WatchMethod method() const override { return WatchMethod::Notify; }

    std::vector<std::string> Changes() override {
        alignas(inotify_event) std::array<char, 16384> buffer;
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got <= 0) break;  // EAGAIN: nothing more for now
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                Take(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (pending.empty()) return {};
        std::vector<std::string> changed = ThoseThatExist(root, pending);
        pending.clear();
        return changed;
    }

private:
    void Take(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            Log::Warning(root.string() + ": too many changes at once; some files may need saving again");
            return;
        }
        auto folder = folders.find(event.wd);
        if (folder == folders.end() || event.len == 0) return;
        const std::string file = folder->second.empty() ? event.name : folder->second + "/" + event.name;
        if (event.mask & IN_ISDIR) {
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) WatchTree(file, true);
        } else if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
            pending.insert(file);
        } else if (event.mask & (IN_MOVED_FROM | IN_DELETE)) {
            pending.erase(file);
        }
    }

    /// Watches `folder` (relative to the root) and every folder under it. In a folder that
    /// appears while watching (`filesAreNew`) the files count as changed: they may have been
    /// moved in with it.
    void WatchTree(const std::string& folder, bool filesAreNew) {
        const std::filesystem::path at = folder.empty() ? root : root / folder;
        const int wd = ::inotify_add_watch(fd, at.c_str(), kFolderEvents);
        if (wd < 0) {
            Log::Warning(at.string() + ": cannot be watched (" + std::to_string(errno) + ")");
            return;
        }
        folders[wd] = folder;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(at, ec)) {
            const std::string child = (folder.empty() ? "" : folder + "/") + entry.path().filename().string();
            std::error_code kind;
            if (entry.is_directory(kind)) WatchTree(child, filesAreNew);
            else if (filesAreNew && entry.is_regular_file(kind)) pending.insert(child);
        }
    }

    int fd;
    std::filesystem::path root;
    std::map<int, std::string> folders;  ///< Watch descriptor -> folder relative to the root.
    std::set<std::string> pending;       ///< Files changed since the last call.
};

}  // namespace

std::unique_ptr<FileWatcher> OpenNotifyWatcher(const std::filesystem::path& root) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<NotifyWatcher>(fd, root);
}

}  // namespace Engine::Watch
