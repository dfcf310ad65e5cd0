#pragma once
// A fresh user data directory for one test: the settings store, the remote
// settings cache and the telemetry file all go there; removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/storage/settings_store.h"

namespace QuillfenTest {

class TempDataDir {
public:
    TempDataDir()
        : root(std::filesystem::temp_directory_path() /
               ("quillfen-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Engine::SettingsStore::UseDataDirectory(root);
    }
    ~TempDataDir() {
        Engine::SettingsStore::UseDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(root / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path root;
    static inline int counter = 0;
};

}  // namespace QuillfenTest
