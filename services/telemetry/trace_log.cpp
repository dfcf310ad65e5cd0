/*
 * Writes a trace as one line of JSON, built by hand in a fixed key order. Strings go through the
 * JSON library for quoting and escaping, while floats go through AppendNumber.
 */
#include "services/telemetry/trace_log.h"

#include <charconv>
#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/core/std_compat.h"

namespace Quillfen::Telemetry {
namespace {

void AppendNumber(std::string& out, float value) {
    // JSON has no notation for NaN or infinity, so such a value becomes null and keeps its place
    // in the list.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, ec] = Engine::FloatToChars(buffer, buffer + sizeof buffer, value);
    // Appended by range up to `end`, so the buffer needs no terminating zero.
    out.append(buffer, end);
}

void AppendText(std::string& out, const std::string& text) {
    // The dump supplies the surrounding quotes and replaces invalid UTF-8, so an odd object name
    // cannot make it throw.
    out += Engine::Json(text).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace

void TraceLog::Describe(Engine::TypeBuilder<TraceLog>& t) {
    t.Field("ObjectName", &TraceLog::ObjectName);
    t.Field("Scene", &TraceLog::Scene);
    t.Field("Frequency", &TraceLog::Frequency);
    t.Info().fields.push_back({"Format",
                               [](void* self) -> void* { return &static_cast<TraceLog*>(self)->Format; },
                               MakeRecordAxisCodec()});
    t.Field("StartPos", &TraceLog::StartPos);
    t.Field("StartTime", &TraceLog::StartTime);
    t.Field("PosTrace", &TraceLog::PosTrace);
}

std::string TraceLogJson(const TraceLog& trace) {
    std::string out = "{\"ObjectName\":";
    AppendText(out, trace.ObjectName);
    out += ",\"Scene\":";
    AppendText(out, trace.Scene);
    out += ",\"Frequency\":";
    AppendNumber(out, trace.Frequency);
    // Written as the flag number: X and Z give 1 + 4 = 5, and PosTrace then holds x, z, x, z and
    // so on.
    out += ",\"Format\":" + std::to_string(static_cast<int>(trace.Format));
    out += ",\"StartPos\":{\"x\":";
    AppendNumber(out, trace.StartPos.x);
    out += ",\"y\":";
    AppendNumber(out, trace.StartPos.y);
    out += ",\"z\":";
    AppendNumber(out, trace.StartPos.z);
    out += "},\"StartTime\":";
    AppendNumber(out, trace.StartTime);
    out += ",\"PosTrace\":[";
    for (std::size_t i = 0; i < trace.PosTrace.size(); ++i) {
        // The comma goes before every element but the first, so an empty trace gives [].
        if (i) out += ',';
        AppendNumber(out, trace.PosTrace[i]);
    }
    out += "]}";
    return out;
}

}  // namespace Quillfen::Telemetry
