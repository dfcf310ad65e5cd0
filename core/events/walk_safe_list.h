#pragma once
// A list that may change while it is walked: the walks in progress (nested
// ones too) keep track of their place, so removing any element while a walk
// visits another moves each walk's place with the elements. Nobody still in
// the list is skipped or visited twice, nothing outside the list is read, and
// an element appended during a walk is first visited by the next walk. It
// serves every list whose entries may leave while they are being told
// something: event listeners, savables, subscribers.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Quillfen {

template <class T>
class WalkSafeList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    WalkSafeList() = default;
    WalkSafeList(std::initializer_list<T> elements) : items(elements) {}
    WalkSafeList(const WalkSafeList& other) : items(other.items) {}
    WalkSafeList& operator=(const WalkSafeList& other) {
        items = other.items;
        StopWalks();
        return *this;
    }
    WalkSafeList& operator=(std::initializer_list<T> elements) {
        items = elements;
        StopWalks();
        return *this;
    }

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](std::size_t i) const { return items[i]; }
    const T& front() const { return items.front(); }
    const T& back() const { return items.back(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    void reserve(std::size_t n) { items.reserve(n); }

    /// Appends; an element added during a walk is first visited by the next one.
    void push_back(T element) { items.push_back(std::move(element)); }
    /// Removes the element at `position`.
    const_iterator erase(const_iterator position) {
        const std::size_t index = static_cast<std::size_t>(position - items.begin());
        for (Walk* w = walks; w; w = w->outer) {
            if (index < w->low) --w->low;
            if (index < w->high) --w->high;
        }
        return items.erase(position);
    }
    /// Removes the first element for which `matches` holds; false when there is none.
    template <class Match>
    bool RemoveFirst(Match&& matches) {
        auto it = std::find_if(items.begin(), items.end(), matches);
        if (it == items.end()) return false;
        erase(it);
        return true;
    }
    /// Empties the list; walks in progress end after their current element.
    void clear() {
        items.clear();
        StopWalks();
    }

    friend bool operator==(const WalkSafeList& a, const WalkSafeList& b) { return a.items == b.items; }

    /// Visits every element from the first to the last. Each is copied before its
    /// visit, so an element that removes itself keeps what it runs on alive.
    template <class Visit>
    void ForEachOldestFirst(Visit&& visit) const {
        Walk walk{0, items.size(), walks};
        walks = &walk;
        while (walk.low < walk.high) {
            T element = items[walk.low++];
            visit(element);
        }
        walks = walk.outer;
    }
    /// Visits every element from the last to the first (the most recently added first).
    template <class Visit>
    void ForEachNewestFirst(Visit&& visit) const {
        Walk walk{0, items.size(), walks};
        walks = &walk;
        while (walk.low < walk.high) {
            T element = items[--walk.high];
            visit(element);
        }
        walks = walk.outer;
    }

private:
    /// One walk in progress: the elements at [low, high) are still to be visited.
    /// Walks nest when a visit walks the same list again.
    struct Walk {
        std::size_t low;   ///< First index still to be visited.
        std::size_t high;  ///< One past the last index still to be visited.
        Walk* outer;       ///< The walk this one runs inside, if any.
    };

    void StopWalks() {
        for (Walk* w = walks; w; w = w->outer) w->high = w->low;
    }

    std::vector<T> items;           ///< The elements, oldest first.
    mutable Walk* walks = nullptr;  ///< The innermost walk in progress, if any.
};

}  // namespace Quillfen
