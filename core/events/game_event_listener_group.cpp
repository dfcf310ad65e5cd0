/*
 * Registers the event list and the one shared response; the registrations themselves are left out,
 * since OnEnable rebuilds them from Events.
 */
#include "core/events/game_event_listener_group.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void GameEventListenerGroup::Describe(Engine::TypeBuilder<GameEventListenerGroup>& t) {
    t.Base<Engine::Component>();
    t.Field("Events", &GameEventListenerGroup::Events);
    t.Field("Response", &GameEventListenerGroup::Response);
}

}  // namespace Quillfen::Events
