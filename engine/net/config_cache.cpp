#include "engine/net/config_cache.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/settings_store.h"

namespace Engine::Net {

std::filesystem::path DefaultCacheFile() { return Engine::SettingsStore::DataDirectory() / "remote_config.json"; }

std::optional<ConfigValues> ReadCache(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // An absent file leaves the problem text untouched, since a first run has no cache yet.
    if (!std::filesystem::exists(status)) return std::nullopt;
    // Reading a directory as a file throws from inside the stream: only plain files are read.
    if (!std::filesystem::is_regular_file(status)) {
        problem = file.string() + ": is not a file; it is passed over";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        problem = file.string() + ": could not be read: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string error, warning;
    std::optional<ConfigValues> values = ConfigValues::Parse(text, error, warning);
    // A broken document gives no values, while one with unsupported members still gives the rest
    // and reports them through the same text.
    if (!values) problem = file.string() + ": " + error;
    else if (!warning.empty()) problem = file.string() + ": " + warning;
    return values;
}

std::string WriteCache(const std::filesystem::path& file, const ConfigValues& values) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return file.string() + ": " + ec.message();
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for a file
        // still open. Flushing first lets the check see buffered writes that failed, so a partial
        // file does not replace the old cache.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << values.ToDocument() << '\n';
        out.flush();
        if (!out) return temporary.string() + ": " + std::strerror(errno);
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) return file.string() + ": " + ec.message();
    return {};
}

}  // namespace Engine::Net
