/*
 * Appends each trace through a stream opened for that call alone, so no file handle is held
 * between calls; a failure of the directory or of the stream fills in a reason, and an empty
 * reason means success.
 */
#include "services/telemetry/trace_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log/log.h"
#include "engine/storage/settings_store.h"

namespace Quillfen::Telemetry {

std::filesystem::path TraceFilePath() { return Engine::SettingsStore::DataDirectory() / "position_traces.jsonl"; }

bool AppendTraceLine(std::string_view json) {
    const std::filesystem::path file = TraceFilePath();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string reason;
    if (ec) {
        reason = ec.message();
    } else {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (out) out << json << '\n';
        // Flushing before the check brings out write failures that buffering would otherwise hide
        // until the stream closes.
        out.flush();
        if (!out) reason = std::strerror(errno);
    }
    if (reason.empty()) return true;
    Engine::Log::Error("Could not append a position trace to " + file.string() + ": " + reason +
                       "; the trace: " + std::string(json));
    return false;
}

}  // namespace Quillfen::Telemetry
