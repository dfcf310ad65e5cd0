/*
 * Registers the event and its response as fields; the listening state is left out, being rebuilt
 * on each activation.
 */
#include "core/events/game_event_listener.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void GameEventListener::Describe(Engine::TypeBuilder<GameEventListener>& t) {
    t.Base<Engine::Component>();
    t.Field("Event", &GameEventListener::Event);
    t.Field("Response", &GameEventListener::Response);
}

}  // namespace Quillfen::Events
