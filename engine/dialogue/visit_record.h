#pragma once
// How often each node has been left: node title to count, kept in the order
// titles were first recorded. Scripts read it through visited() and
// visited_count(); the game may save it and put a whole new record in its place.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dialogue/program.h"

namespace Engine::Dialogue {

class VisitRecord {
public:
    /// Times `title` was left; 0 for a title never recorded.
    int Count(std::string_view title) const;
    /// Adds one visit; a title recorded before allocates nothing.
    void Add(std::string_view title);
    /// Sets the count of `title`, adding it at the end when new.
    void Set(std::string_view title, int count);
    /// Titles and counts, in the order they were first recorded.
    const std::vector<std::pair<std::string, int>>& Entries() const { return entries; }

private:
    std::vector<std::pair<std::string, int>> entries;
    TextMap<std::size_t> index;  ///< Title to position in entries.
};

}  // namespace Engine::Dialogue
