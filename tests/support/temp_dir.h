#pragma once
// A temporary directory for a test, removed with everything in it when it goes.
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace QuillfenTest {

class TempDir {
public:
    /// A new, empty directory named after `tag`, the process and a running
    /// count, so test programs run side by side never share one.
    explicit TempDir(const std::string& tag) {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("quillfen-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};

}  // namespace QuillfenTest
