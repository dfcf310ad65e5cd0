// Polling: each call scans the folder and compares every file's size, change
// time and identity (inode) with the previous scan. A file renamed over
// another has a new identity even when size and time agree.
#include <sys/stat.h>

#include <map>

#include "engine/watch/watcher_backends.h"

namespace Engine::Watch {
namespace {

struct Seen {
    std::uintmax_t size = 0;
    long long seconds = 0, nanoseconds = 0;
    unsigned long long inode = 0;
    bool operator==(const Seen&) const = default;
};

using Snapshot = std::map<std::string, Seen>;

Snapshot Scan(const std::filesystem::path& root) {
    Snapshot files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files[it->path().lexically_relative(root).generic_string()] =
            Seen{static_cast<std::uintmax_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ino};
    }
    return files;
}

class PollWatcher final : public FileWatcher {
public:
    explicit PollWatcher(std::filesystem::path r) : root(std::move(r)), last(Scan(root)) {}
    WatchMethod method() const override { return WatchMethod::Poll; }
    std::vector<std::string> Changes() override {
        Snapshot now = Scan(root);
        std::vector<std::string> changed;
        for (const auto& [file, seen] : now) {
            auto before = last.find(file);
            if (before == last.end() || !(before->second == seen)) changed.push_back(file);
        }
        last = std::move(now);
        return changed;
    }

private:
    std::filesystem::path root;
    Snapshot last;
};

}  // namespace

std::unique_ptr<FileWatcher> OpenPollWatcher(const std::filesystem::path& root) {
    return std::make_unique<PollWatcher>(root);
}

}  // namespace Engine::Watch
