#pragma once
// Turns a GameEvent into a wired response while the component is active.
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class GameEventListener : public Engine::Component, public IEventListener {
public:
    static void Describe(Engine::TypeBuilder<GameEventListener>& t);

    Engine::Ref<GameEvent> Event;  ///< The event listened to.
    Engine::Response Response;     ///< Invoked on every raise.

    void OnActivate() override { listening.Listen(Event, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override { Response.Invoke(); }

private:
    ListenWhileActive listening;
};

}  // namespace Quillfen::Events
