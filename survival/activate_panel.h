#pragma once
// Shows a panel on an event, for a limited time only: from TimerToDisable
// seconds after the component began to run the panel is hidden every frame, so
// a later Activate is undone in the next frame. The timer is never reset.
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class ActivatePanel final : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<ActivatePanel>& t);

    Engine::Ref<Quillfen::Events::GameEvent> Activate;  ///< Shows Panel.
    Engine::Ref<Engine::GameObject> Panel;              ///< The panel shown and, in time, hidden.
    float TimerToDisable = 0;                           ///< Seconds of game time after which Panel stays hidden.

    void OnActivate() override;
    void OnDeactivate() override;
    /// Adds the frame time; from TimerToDisable on, hides Panel.
    void OnFrame() override;
    /// Activate: shows Panel.
    void OnEventRaised() override;

private:
    float timer = 0;  ///< Game seconds since the component began to run.
    Quillfen::Events::ListenWhileActive listening;
};
