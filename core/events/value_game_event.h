#pragma once
// The common form of the events that carry a value.
#include "core/events/event_listener.h"
#include "core/events/listener_list.h"
#include "engine/asset/asset.h"

namespace Quillfen::Events {

template <class T>
class ValueGameEvent : public Engine::Asset {
public:
    ListenerList<IValueEventListener<T>> Listeners;  ///< Not authored, never saved; duplicates allowed.

    void Raise(T value) {
        Listeners.Raise([value](IValueEventListener<T>& l) { l.OnEventRaised(value); });
    }

protected:
    ValueGameEvent() = default;
};

}  // namespace Quillfen::Events
