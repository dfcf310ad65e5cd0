#pragma once
// A sink in front of another that keeps a flood of like messages from burying
// the log: of a run of messages alike but for their numbers and quoted names
// ("saved item 'A' has ItemID 12", "saved item 'B' has ItemID 13", ...), the
// first kShown pass and the rest are counted, then told in one line,
// "and 99,990 more like it: <the first one left out>", when a different
// message comes or the sink flushes.
#include <cstdint>
#include <string>

#include "engine/log/log.h"

namespace Engine {

class RepeatSummarySink final : public LogSink {
public:
    static constexpr std::uint64_t kShown = 10;  ///< Messages of a run written before the rest are counted.

    /// Writes to `out`, which must outlive this sink; attach this one, not `out`.
    explicit RepeatSummarySink(LogSink& out) : out(out) {}
    ~RepeatSummarySink() override { Flush(); }
    RepeatSummarySink(const RepeatSummarySink&) = delete;
    RepeatSummarySink& operator=(const RepeatSummarySink&) = delete;

    void Write(const LogEntry& entry) override;
    /// Tells the messages counted so far, if any.
    void Flush();

    /// What like messages share: the text with digit runs and 'quoted' parts blanked.
    static std::string Shape(const std::string& message);
    /// "99,990".
    static std::string Grouped(std::uint64_t count);

private:
    LogSink& out;
    std::string shape;      ///< Of the current run.
    LogLevel level = LogLevel::Info;
    std::uint64_t inRun = 0;     ///< Messages of the current run so far.
    std::uint64_t counted = 0;   ///< Of those, not written.
    LogEntry firstCounted{LogLevel::Info, {}, {}};  ///< The first message not written.
};

}  // namespace Engine
