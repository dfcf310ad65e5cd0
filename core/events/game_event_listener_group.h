#pragma once
// One response for several events: invoked whichever of them is raised.
#include <vector>

#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class GameEventListenerGroup : public Engine::Component, public IEventListener {
public:
    static void Describe(Engine::TypeBuilder<GameEventListenerGroup>& t);

    std::vector<Engine::Ref<GameEvent>> Events;  ///< The events listened to.
    Engine::Response Response;                   ///< Invoked once per raise of any of them.

    void OnActivate() override {
        for (const Engine::Ref<GameEvent>& e : Events) listening.Listen(e, *this);
    }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override { Response.Invoke(); }

private:
    ListenWhileActive listening;
};

}  // namespace Quillfen::Events
