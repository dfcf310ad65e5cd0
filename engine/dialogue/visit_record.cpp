/*
 * Keeps visit counts in a vector, with a hash index from title to position. Entries are not
 * removed singly, so stored positions stay right.
 */
#include "engine/dialogue/visit_record.h"

namespace Engine::Dialogue {

int VisitRecord::Count(std::string_view title) const {
    auto it = index.find(title);
    return it == index.end() ? 0 : entries[it->second].second;
}

void VisitRecord::Add(std::string_view title) {
    if (auto it = index.find(title); it != index.end()) {
        ++entries[it->second].second;
        return;
    }
    Set(title, 1);
}

void VisitRecord::Set(std::string_view title, int count) {
    if (auto it = index.find(title); it != index.end()) {
        entries[it->second].second = count;
        return;
    }
    // The size before the append is the new entry's position: 0 for the first title.
    index.emplace(std::string(title), entries.size());
    entries.emplace_back(std::string(title), count);
}

}  // namespace Engine::Dialogue
