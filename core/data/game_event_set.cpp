/*
 * Registers Items and adds or removes one listener across its events, skipping references that
 * resolve to null.
 */
#include "core/data/game_event_set.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void GameEventSet::Describe(Engine::TypeBuilder<GameEventSet>& t) {
    t.Base<Engine::Asset>();
    t.Field("Items", &GameEventSet::Items);
}

// Duplicates are not checked: a second call adds the listener again. Only its address is stored.
void GameEventSet::Subscribe(Events::IEventListener& listener) {
    for (const Engine::Ref<Events::GameEvent>& e : Items)
        if (Events::GameEvent* event = e.Get()) event->Listeners.push_back(&listener);
}

void GameEventSet::Unsubscribe(Events::IEventListener& listener) {
    for (const Engine::Ref<Events::GameEvent>& e : Items)
        if (Events::GameEvent* event = e.Get()) Events::RemoveListener(event->Listeners, &listener);
}

}  // namespace Quillfen::Data
