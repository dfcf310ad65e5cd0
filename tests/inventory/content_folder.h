/*
 * Gives a test its own directory under the system's temporary folder, filled through Write and
 * deleted with the object.
 */
#pragma once
// A folder of content files written by a test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace QuillfenTest {

class ContentFolder {
public:
    // Process number plus counter keeps folders apart, both between parallel test processes and
    // within one.
    ContentFolder()
        : root(std::filesystem::temp_directory_path() /
               ("quillfen-inventory-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        std::filesystem::create_directories(root);
    }
    ~ContentFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
    static inline int counter = 0;
};

}  // namespace QuillfenTest
