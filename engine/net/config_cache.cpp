/*
 * Keeps one settings document on disk and reports file trouble as a Status rather than letting
 * stream errors pass unseen. WriteCache prepares a complete neighbour file and then swaps it in;
 * ReadCache opens only the final name, so it does not pick up a half-written neighbour.
 */
#include "engine/net/config_cache.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/settings_store.h"

namespace Engine::Net {

std::filesystem::path DefaultCacheFile() { return Engine::SettingsStore::DataDirectory() / "remote_config.json"; }

Result<ConfigValues> ReadCache(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return Status::Fail(ErrorCode::NotFound, file.string() + ": no cache yet");
    // Reading a directory as a file throws from inside the stream: only plain files are read.
    if (!std::filesystem::is_regular_file(status))
        return Status::Fail(ErrorCode::Io, file.string() + ": is not a file; it is passed over");
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open leaves text empty; returning here keeps that from being parsed as a broken
    // cache.
    if (!in.is_open() || in.bad())
        return Status::Fail(ErrorCode::Io, file.string() + ": could not be read: " + std::strerror(errno));
    return ConfigValues::Parse(text, file.string());
}

Status WriteCache(const std::filesystem::path& file, const ConfigValues& values) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Status::Fail(ErrorCode::Io, file.string() + ": " + ec.message());
    std::filesystem::path temporary = file;
    // Same folder, so the rename stays within one file system.
    temporary += ".new";
    {
        // The block closes the stream before the rename, which Windows can refuse for an open
        // file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << values.ToDocument() << '\n';
        // Pushes out buffered bytes so that a full disk shows in the test below, before the old
        // cache is replaced.
        out.flush();
        if (!out) return Status::Fail(ErrorCode::Io, temporary.string() + ": " + std::strerror(errno));
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) return Status::Fail(ErrorCode::Io, file.string() + ": " + ec.message());
    return {};
}

}  // namespace Engine::Net
