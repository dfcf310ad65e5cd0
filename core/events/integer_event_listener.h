#pragma once
// Turns an IntegerGameEvent into a response; the raised value is in
// ChangedValue while the response runs.
#include "core/events/integer_game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class IntegerEventListener : public Engine::Component, public IValueEventListener<int> {
public:
    static void Describe(Engine::TypeBuilder<IntegerEventListener>& t);

    Engine::Ref<IntegerGameEvent> Event;  ///< The event listened to.
    Engine::Response Response;            ///< Invoked on every raise, after ChangedValue is set.
    int ChangedValue = 0;                 ///< The value of the latest raise.

    void OnEnable() override { listening.Listen(Event, *this); }
    void OnDisable() override { listening.StopAll(); }
    void OnEventRaised(int value) override {
        ChangedValue = value;
        Response.Invoke();
    }

private:
    ListenWhileActive listening;
};

}  // namespace Quillfen::Events
