#pragma once
// Shows the death screen when the death event is raised (listening while active).
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class PlayerDies final : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<PlayerDies>& t);

    Engine::Ref<Quillfen::Events::GameEvent> DieEvent;  ///< Raised when either health reaches zero.
    Engine::Ref<Engine::GameObject> DieScreen;          ///< The death screen, inactive until needed.

    void OnActivate() override;
    void OnDeactivate() override;
    /// Activates DieScreen.
    void OnEventRaised() override;

private:
    Quillfen::Events::ListenWhileActive listening;
};
