#pragma once
// A shared happening. Listeners add and remove themselves in Listeners
// directly; Raise notifies them synchronously, the most recently added first.
#include "core/events/event_listener.h"
#include "core/events/listener_list.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class GameEvent : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<GameEvent>& t);

    ListenerList<IEventListener> Listeners;  ///< Not authored, never saved; duplicates allowed.

    void Raise() {
        Listeners.Raise([](IEventListener& l) { l.OnEventRaised(); });
    }
};

/// Raises `event` when one is set: an unset event is a hook the content left empty.
inline void RaiseIfSet(const Engine::Ref<GameEvent>& event) {
    if (GameEvent* e = event.Get()) e->Raise();
}

}  // namespace Quillfen::Events
