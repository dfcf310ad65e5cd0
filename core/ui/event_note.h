#pragma once
// A short note on the HUD: each raise of Event shows Panel (whose text is
// authored in the scene) for ShowSeconds; a raise while it shows restarts the
// wait. Put it on an object that stays active, not on the panel it hides.
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "core/ui/timed_panel.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::UI {

class EventNote final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<EventNote>& t);

    Engine::Ref<Events::GameEvent> Event;  ///< Raised when the note is due.
    Engine::Ref<Engine::GameObject> Panel;  ///< The note, inactive until shown.
    float ShowSeconds = 0;                  ///< Seconds of game time the note stays, above 0.

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    /// Shows the panel for ShowSeconds.
    void OnEventRaised() override;

private:
    TimedPanel shown;
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::UI
