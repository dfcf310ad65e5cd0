/*
 * Listens to Event while active; a raise starts the countdown held in shown, and OnFrame runs it
 * down.
 */
#include "core/ui/event_note.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void EventNote::Describe(Engine::TypeBuilder<EventNote>& t) {
    t.Base<Engine::Component>();
    t.Field("Event", &EventNote::Event);
    t.Field("Panel", &EventNote::Panel);
    t.Field("ShowSeconds", &EventNote::ShowSeconds);
}

void EventNote::OnActivate() {
    listening.Listen(Event, *this);
}

void EventNote::OnDeactivate() { listening.StopAll(); }

void EventNote::OnEventRaised() { shown.Show(Panel.Get(), ShowSeconds); }

// Without a panel the wait still runs down, since Tick tests the pointer only before deactivating
// it.
void EventNote::OnFrame() { shown.Tick(Panel.Get(), world().time().frameSeconds()); }

}  // namespace Quillfen::UI
