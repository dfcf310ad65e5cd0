#pragma once
// Shared by the harnesses: a scratch folder for parsers that read files, and a
// log that drops what millions of inputs would otherwise print.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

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

/// A short 16-bit mono WAV made here (a tenth of a second of a quiet tone), for
/// inputs that name sound files.
inline std::string SmallWav() {
    std::string out = "RIFF";
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t frames = 4800;
    put(36 + frames * 2, 4);
    out += "WAVEfmt ";
    for (std::uint32_t v : {16u}) put(v, 4);
    put(1, 2), put(1, 2), put(48000, 4), put(96000, 4), put(2, 2), put(16, 2);
    out += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>((i % 48) < 24 ? 2000 : -2000), 2);
    return out;
}

/// Splits an input into the files it stands for: the parts between lines "--".
inline std::vector<std::string_view> Parts(std::string_view input, std::size_t most) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const std::size_t at = input.find("\n--\n");
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + 4);
    }
    parts.push_back(input);
    return parts;
}

/// Attached for the whole run: messages are counted, not printed (printed
/// when FUZZ_LOG is set, to see what a replayed input does).
class QuietLog final : public Engine::LogSink {
public:
    QuietLog() : loud(std::getenv("FUZZ_LOG") != nullptr) { Engine::Log::Attach(this); }
    ~QuietLog() override { Engine::Log::Detach(this); }
    void Write(const Engine::LogEntry& entry) override {
        ++count;
        if (loud) std::fprintf(stderr, "%s\n", entry.message.c_str());
    }
    std::size_t count = 0;

private:
    bool loud;
};

inline QuietLog& Quiet() {
    static QuietLog log;
    return log;
}

}  // namespace FuzzSupport
