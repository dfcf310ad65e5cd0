// A flood of like messages is written as its first few and one line telling
// how many more there were.
#include "engine/log/repeat_summary.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogEntry;
using Engine::LogLevel;
using Engine::RepeatSummarySink;

/// Keeps what reaches it, without attaching to the log.
struct Kept final : Engine::LogSink {
    // Keeps the text only, so these tests see order and wording but not the level.
    void Write(const LogEntry& entry) override { entries.push_back(entry.message); }
    std::vector<std::string> entries;
};

TEST(RepeatSummary, ARunOfLikeMessagesIsCutToItsFirstTenAndOneCount) {
    Kept kept;
    {
        // The sink lives in an inner scope so that it is destroyed, and any count still owed is
        // written, before the entries are examined.
        RepeatSummarySink log(kept);
        for (int i = 0; i < 100'000; ++i)
            log.Write({LogLevel::Error, "saved item 'Bread_" + std::to_string(i) + "' has ItemID " + std::to_string(1000 + i), ""});
        log.Write({LogLevel::Info, "Scene loaded", ""});
    }
    // Ten messages passed on, one count and "Scene loaded" make 12. The count is 100,000 - 10 =
    // 99,990, and it comes out before the message that ended the run.
    ASSERT_EQ(kept.entries.size(), 12u);
    EXPECT_EQ(kept.entries[9], "saved item 'Bread_9' has ItemID 1009");
    // The example quoted is the first message held back, number 10, hence ItemID 1000 + 10.
    EXPECT_EQ(kept.entries[10], "and 99,990 more like it: saved item 'Bread_10' has ItemID 1010");
    EXPECT_EQ(kept.entries[11], "Scene loaded");
}

TEST(RepeatSummary, MessagesThatDifferInTheirWordsOrLevelAllPass) {
    const struct {
        const char* name;
        std::vector<std::pair<LogLevel, std::string>> messages;
        std::size_t written;
    } cases[] = {
        {"other words", {{LogLevel::Error, "a is missing"}, {LogLevel::Error, "b is broken"}}, 2},
        {"same words, other levels", {{LogLevel::Error, "x"}, {LogLevel::Warning, "x"}, {LogLevel::Error, "x"}}, 3},
        {"ten alike", std::vector<std::pair<LogLevel, std::string>>(10, {LogLevel::Info, "tick 1"}), 10},
        {"eleven alike, told at the end", std::vector<std::pair<LogLevel, std::string>>(11, {LogLevel::Info, "tick 1"}), 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kept kept;
        {
            RepeatSummarySink log(kept);
            for (const auto& [level, message] : c.messages) log.Write({level, message, ""});
        }
        EXPECT_EQ(kept.entries.size(), c.written);
        // Eleven alike also give 11 entries, ten messages and a count standing in for the last, so
        // the number alone can't tell this from everything passing. Nothing follows the run, so
        // the count is written when the sink is destroyed.
        if (c.messages.size() == 11) {
            EXPECT_EQ(kept.entries.back(), "and 1 more like it: tick 1");
        }
    }
}

TEST(RepeatSummary, LikeMeansTheSameButForNumbersAndQuotedNames) {
    // Each run of digits becomes one #, so 3.5 turns into #.#, and quoted text is emptied but
    // keeps its quotes.
    EXPECT_EQ(RepeatSummarySink::Shape("item 'Rope' has ItemID 42 at 3.5"), "item '' has ItemID # at #.#");
    EXPECT_EQ(RepeatSummarySink::Grouped(99'990), "99,990");
    EXPECT_EQ(RepeatSummarySink::Grouped(1'234'567), "1,234,567");
    EXPECT_EQ(RepeatSummarySink::Grouped(999), "999");
}

}  // namespace
