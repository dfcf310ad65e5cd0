#pragma once
// The engine's log: info, warning and error, each with an optional context
// object. Messages go to every attached sink; the terminal sink is attached by
// the program, tests attach a capturing sink and assert on what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One logged message.
struct LogEntry {
    LogLevel level;       ///< Severity.
    std::string message;  ///< The text as logged.
    std::string context;  ///< Name of the context object, empty when none was given.
};

/// Receives every message logged while attached.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

/// The log. Sinks are not owned; a sink detaches itself before it goes away.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void Attach(LogSink* sink);
    static void Detach(LogSink* sink);
};

/// Writes to standard error as "[level] message (context)".
class TerminalLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
};

/// Keeps every message for tests; attaches itself for its own lifetime.
class CapturingLogSink final : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& Entries() const { return entries; }
    /// True when some entry of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
};

}  // namespace Engine
