#pragma once
// The public listener list of a game event. It reads like a vector of
// non-owning pointers (push_back, size, [], iteration) and keeps track of the
// raises walking it, so that removals during a raise move each walk's place
// with the listeners: nobody is skipped, nobody is notified twice, and a walk
// never reads outside the list.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Quillfen::Events {

template <class L>
class ListenerList {
public:
    using const_iterator = typename std::vector<L*>::const_iterator;

    ListenerList() = default;
    ListenerList(std::initializer_list<L*> listeners) : items(listeners) {}
    ListenerList(const ListenerList& other) : items(other.items) {}
    ListenerList& operator=(const ListenerList& other) {
        items = other.items;
        StopWalks();
        return *this;
    }
    ListenerList& operator=(std::initializer_list<L*> listeners) {
        items = listeners;
        StopWalks();
        return *this;
    }

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    L* operator[](std::size_t i) const { return items[i]; }
    L* front() const { return items.front(); }
    L* back() const { return items.back(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    void reserve(std::size_t n) { items.reserve(n); }

    /// Appends; a listener added during a raise is first notified by the next one.
    void push_back(L* listener) { items.push_back(listener); }
    /// Removes the element at `position`.
    const_iterator erase(const_iterator position) {
        const std::size_t index = static_cast<std::size_t>(position - items.begin());
        for (Walk* w = walks; w; w = w->outer)
            if (index < w->position) --w->position;
        return items.erase(position);
    }
    /// Removes the first occurrence of `listener`; does nothing when it is absent.
    void Remove(L* listener) {
        auto it = std::find(items.begin(), items.end(), listener);
        if (it != items.end()) erase(it);
    }
    void clear() {
        items.clear();
        StopWalks();
    }

    friend bool operator==(const ListenerList& a, const ListenerList& b) { return a.items == b.items; }

    /// Notifies every listener from the last position down to the first (the
    /// most recently added first), reading the list afresh at every step.
    template <class Notify>
    void Raise(Notify&& notify) const {
        Walk walk{items.size(), walks};
        walks = &walk;
        while (walk.position > 0) {
            --walk.position;
            notify(*items[walk.position]);
        }
        walks = walk.outer;
    }

private:
    /// One raise in progress: `position` is the element being notified (the walk
    /// goes on below it). Raises nest when a listener raises the same event.
    struct Walk {
        std::size_t position;  ///< Index being notified; the next step notifies position - 1.
        Walk* outer;           ///< The raise this one runs inside, if any.
    };

    void StopWalks() {
        for (Walk* w = walks; w; w = w->outer) w->position = 0;
    }

    std::vector<L*> items;          ///< The listeners, oldest first.
    mutable Walk* walks = nullptr;  ///< The innermost raise in progress, if any.
};

/// Removes the first occurrence of `listener`; does nothing when it is absent.
template <class L>
void RemoveListener(ListenerList<L>& list, L* listener) {
    list.Remove(listener);
}

}  // namespace Quillfen::Events
