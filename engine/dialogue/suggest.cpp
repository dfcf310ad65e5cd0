// The nearest known name to a mistyped one, for "did you mean" in messages.
#include <algorithm>
#include <vector>

#include "engine/dialogue/compile_context.h"

namespace Engine::Dialogue {

namespace {

/// Names longer than this are not typing slips of a known name; comparing them would cost their length squared.
constexpr std::size_t kLongestSuggested = 64;

/// Edits (insert, delete, replace, swap of neighbours) between a and b, counting at most `limit` + 1.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit) {
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    std::vector<std::size_t> before(b.size() + 1), row(b.size() + 1), last(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        last.swap(before);
        before.swap(row);
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({before[j] + 1, row[j - 1] + 1, before[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], last[j - 2] + 1);
        }
        if (*std::min_element(row.begin(), row.end()) > limit) return limit + 1;  // no path back under the limit
    }
    return row[b.size()];
}

}  // namespace

std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& candidates) {
    // One slip in a short name, two in a longer one: more would suggest unrelated names.
    const std::size_t limit = name.size() <= 4 ? 1 : 2;
    if (name.size() > kLongestSuggested) return {};
    std::string_view best;
    std::size_t bestDistance = limit + 1;
    for (std::string_view candidate : candidates) {
        if (candidate == name) continue;
        const std::size_t d = Distance(name, candidate, limit);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace Engine::Dialogue
