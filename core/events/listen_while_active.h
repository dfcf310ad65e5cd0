#pragma once
// Listening to events while a component is active: the component appends
// itself to its events' Listeners when activated and takes itself off exactly
// those lists again when deactivated (which also runs before it is destroyed).
//
//   class Door : public Engine::Component, public Events::IEventListener {
//       void OnActivate() override { listening.Listen(Opened, *this); }
//       void OnDeactivate() override { listening.StopAll(); }
//       Events::ListenWhileActive listening;
//   };
//
// It remembers the events it registered with, so changing the event field while
// active, or an event asset that is gone, never leaves a dangling listener.
#include <vector>

#include "core/data/game_event_set.h"
#include "core/events/float_game_event.h"
#include "core/events/game_event.h"
#include "core/events/integer_game_event.h"
#include "engine/core/ref.h"

namespace Quillfen::Events {

class ListenWhileActive {
public:
    ListenWhileActive() = default;
    ~ListenWhileActive() { StopAll(); }
    ListenWhileActive(const ListenWhileActive&) = delete;
    ListenWhileActive& operator=(const ListenWhileActive&) = delete;

    /// Appends `listener` to the event's Listeners; an empty event is passed over.
    void Listen(const Engine::Ref<GameEvent>& event, IEventListener& listener) { Add(event, listener); }
    void Listen(const Engine::Ref<FloatGameEvent>& event, IValueEventListener<float>& listener) { Add(event, listener); }
    void Listen(const Engine::Ref<IntegerGameEvent>& event, IValueEventListener<int>& listener) { Add(event, listener); }
    /// Appends `listener` to every event of the set, in the order of its Items.
    void Listen(const Engine::Ref<Data::GameEventSet>& set, IEventListener& listener) {
        if (const Data::GameEventSet* s = set.Get())
            for (const Engine::Ref<GameEvent>& e : s->Items) Add(e, listener);
    }

    /// Removes the listener once from every list it was appended to, newest first.
    void StopAll() {
        for (std::size_t i = entries.size(); i-- > 0;) {
            const Entry& e = entries[i];
            if (Engine::Object* event = e.event.Get()) e.remove(*event, e.listener);
        }
        entries.clear();
    }

    /// True while registered with at least one event.
    bool IsListening() const { return !entries.empty(); }

private:
    struct Entry {
        Engine::Ref<Engine::Object> event;          ///< The event asset registered with.
        void (*remove)(Engine::Object&, void*);     ///< Takes the listener off that event's list.
        void* listener;                             ///< The listener as registered.
    };

    template <class E, class L>
    void Add(const Engine::Ref<E>& event, L& listener) {
        E* e = event.Get();
        if (!e) return;
        e->Listeners.push_back(&listener);
        entries.push_back({Engine::Ref<Engine::Object>(e),
                           [](Engine::Object& o, void* l) { RemoveListener(static_cast<E&>(o).Listeners, static_cast<L*>(l)); },
                           &listener});
    }

    std::vector<Entry> entries;
};

}  // namespace Quillfen::Events
