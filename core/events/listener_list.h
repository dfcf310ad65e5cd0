#pragma once
// The public listener list of a game event and the one walk every raise uses.
#include <algorithm>
#include <vector>

namespace Quillfen::Events {

template <class L>
using ListenerList = std::vector<L*>;

/// Removes the first occurrence of `listener`; does nothing when it is absent.
template <class L>
void RemoveListener(ListenerList<L>& list, L* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

/// Notifies from the last position down to the first, reading the list afresh at
/// every position: a listener may remove itself (or one already notified) without
/// another being skipped, and one added during the walk waits for the next raise.
/// Positions that a removal has pushed past the end are passed over, so the walk
/// never reads outside the list.
template <class L, class Notify>
void RaiseOver(const ListenerList<L>& list, Notify&& notify) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        notify(*list[i]);
    }
}

}  // namespace Quillfen::Events
