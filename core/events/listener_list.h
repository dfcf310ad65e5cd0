#pragma once
// The public listener list of a game event: non-owning pointers in a list that
// may change while a raise walks it (see WalkSafeList), told newest first.
#include "core/events/walk_safe_list.h"

namespace Quillfen::Events {

template <class L>
class ListenerList : public WalkSafeList<L*> {
public:
    using WalkSafeList<L*>::WalkSafeList;
    using WalkSafeList<L*>::operator=;

    /// Removes the first occurrence of `listener`; does nothing when it is absent.
    void Remove(L* listener) {
        this->RemoveFirst([listener](L* l) { return l == listener; });
    }

    /// Notifies every listener from the last position down to the first (the
    /// most recently added first), reading the list afresh at every step.
    template <class Notify>
    void Raise(Notify&& notify) const {
        this->ForEachNewestFirst([&notify](L* l) { notify(*l); });
    }
};

/// Removes the first occurrence of `listener`; does nothing when it is absent.
template <class L>
void RemoveListener(ListenerList<L>& list, L* listener) {
    list.Remove(listener);
}

}  // namespace Quillfen::Events
