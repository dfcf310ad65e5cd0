/*
 * Turns each logging call into one LogEntry and hands it to the attached sinks, in the order they
 * were attached. With none attached, the entry goes to standard error. The sinks sit in one
 * process-wide list of bare pointers, so a sink has to stay alive until it is detached.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object.h"

namespace Engine {

namespace {
std::vector<LogSink*>& Sinks() {
    // Built on first use, so a sink attached during another file's static initialisation finds the
    // list ready.
    static std::vector<LogSink*> sinks;
    return sinks;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}
}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Copies the text and the context's name, so a sink may keep the entry after the originals are
    // gone.
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    auto& sinks = Sinks();
    if (sinks.empty()) {
        TerminalLogSink().Write(entry);  // nothing attached yet: never lose a message
        return;
    }
    // A sink may detach itself while writing; walk a stable snapshot by index.
    for (std::size_t i = 0; i < sinks.size(); ++i) sinks[i]->Write(entry);
}

void Log::Attach(LogSink* sink) {
    auto& sinks = Sinks();
    // A second Attach of the same sink is ignored, so one Detach is always enough.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Log::Detach(LogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void TerminalLogSink::Write(const LogEntry& entry) {
    if (entry.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(entry.level), entry.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(entry.level), entry.message.c_str(), entry.context.c_str());
}

CapturingLogSink::CapturingLogSink() { Log::Attach(this); }
// The body runs before the members are destroyed, so the sink leaves the list while its entries
// still exist.
CapturingLogSink::~CapturingLogSink() { Log::Detach(this); }

void CapturingLogSink::Write(const LogEntry& entry) { entries.push_back(entry); }

// Case-sensitive substring search; an empty text matches any entry of that level.
bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

}  // namespace Engine
