#pragma once
// Shared by the harnesses: a scratch folder for parsers that read files, and a
// log that drops what millions of inputs would otherwise print.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log/log.h"

namespace FuzzSupport {

/// A folder of this process's own, made on first use and removed at exit; in memory where the
/// machine has /dev/shm, since the settings store syncs every write to disk.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        Folder()
            : path((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path()) /
                   ("quillfen-fuzz-" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

/// Writes the input to `name` below the scratch folder (folders made as needed) and returns its path.
inline std::filesystem::path WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Scratch() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Attached for the whole run: messages are counted, not printed.
class QuietLog final : public Engine::LogSink {
public:
    QuietLog() { Engine::Log::Attach(this); }
    ~QuietLog() override { Engine::Log::Detach(this); }
    void Write(const Engine::LogEntry&) override { ++count; }
    std::size_t count = 0;
};

inline QuietLog& Quiet() {
    static QuietLog log;
    return log;
}

}  // namespace FuzzSupport
