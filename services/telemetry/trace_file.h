#pragma once
// Where finished position traces go: one JSON line each, appended to
// "position_traces.jsonl" in the user's data directory (the settings store's).
#include <filesystem>
#include <string_view>

namespace Quillfen::Telemetry {

/// The telemetry file in the data directory in use now.
std::filesystem::path TraceFilePath();

/// Appends `json` and a line end to the telemetry file, making its directory when
/// missing. A failure is logged as an error naming the file and holding the trace,
/// so the trace is not lost; returns false then.
bool AppendTraceLine(std::string_view json);

}  // namespace Quillfen::Telemetry
