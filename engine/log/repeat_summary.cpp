/*
 * Passes the first entries of a run on and counts the rest: Write compares each entry's level and
 * Shape with the run in progress, and an entry that differs ends it through Flush. Flush resets
 * both counters, so even a like message after it starts a fresh run of kShown.
 */
#include "engine/log/repeat_summary.h"

#include <cctype>

namespace Engine {

std::string RepeatSummarySink::Shape(const std::string& message) {
    std::string shape;
    shape.reserve(message.size());
    bool quoted = false;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\'') {
            quoted = !quoted;
            shape += c;
        } else if (quoted) {
            continue;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Later digits of a number add nothing: "ID 7" and "ID 1234" both give "ID #".
            if (shape.empty() || shape.back() != '#') shape += '#';
        } else {
            shape += c;
        }
    }
    return shape;
}

std::string RepeatSummarySink::Grouped(std::uint64_t count) {
    std::string digits = std::to_string(count), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 99990, three digits are left at i = 2, so the comma goes there: 99,990.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void RepeatSummarySink::Write(const LogEntry& entry) {
    std::string s = Shape(entry.message);
    if (inRun > 0 && entry.level == level && s == shape) {
        if (++inRun <= kShown) {
            out.Write(entry);
        } else if (counted++ == 0) {
            firstCounted = entry;
        }
        return;
    }
    // The old run's summary has to come out before the message that ends it.
    Flush();
    shape = std::move(s);
    level = entry.level;
    inRun = 1;
    out.Write(entry);
}

void RepeatSummarySink::Flush() {
    if (counted > 0) {
        LogEntry summary = firstCounted;
        summary.message = "and " + Grouped(counted) + " more like it: " + firstCounted.message;
        out.Write(summary);
    }
    counted = 0;
    inRun = 0;
}

}  // namespace Engine
