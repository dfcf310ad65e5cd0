#pragma once
// Raises Event when InitialTime seconds have run out; looping restarts the
// count (dropping the overshoot), otherwise the component disables itself.
#include "core/events/game_event.h"
#include "engine/core/component.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class TimerEventInvoker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TimerEventInvoker>& t);

    float InitialTime = 0;         ///< Seconds from activation to the raise.
    Engine::Ref<GameEvent> Event;  ///< Raised when the time runs out.
    bool Looping = false;          ///< Restart after each raise instead of stopping.

    /// Starts the full time again.
    void ResetTimer() { timeToEvent = InitialTime; }
    /// Sets the seconds left to `time`.
    void SetTimer(float time) { timeToEvent = time; }
    /// Seconds left before the next raise.
    float TimeToEvent() const { return timeToEvent; }

    void OnActivate() override { ResetTimer(); }
    void OnFrame() override;

private:
    float timeToEvent = 0;  ///< Seconds left before the next raise.
};

}  // namespace Quillfen::Events
