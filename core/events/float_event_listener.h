#pragma once
// Turns a FloatGameEvent into a response; the raised value is in ChangedValue
// while the response runs.
#include "core/events/float_game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class FloatEventListener : public Engine::Component, public IValueEventListener<float> {
public:
    static void Describe(Engine::TypeBuilder<FloatEventListener>& t);

    Engine::Ref<FloatGameEvent> Event;  ///< The event listened to.
    Engine::Response Response;          ///< Invoked on every raise, after ChangedValue is set.
    float ChangedValue = 0;             ///< The value of the latest raise.

    void OnEnable() override { listening.Listen(Event, *this); }
    void OnDisable() override { listening.StopAll(); }
    void OnEventRaised(float value) override {
        ChangedValue = value;
        Response.Invoke();
    }

private:
    ListenWhileActive listening;
};

}  // namespace Quillfen::Events
