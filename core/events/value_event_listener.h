#pragma once
// The common form of the listeners that turn a value-carrying event into a
// response; the raised value is in ChangedValue while the response runs.
#include "core/events/event_listener.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/response.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

template <class E, class T>
class ValueEventListener : public Engine::Component, public IValueEventListener<T> {
public:
    Engine::Ref<E> Event;       ///< The event listened to.
    Engine::Response Response;  ///< Invoked on every raise, after ChangedValue is set.
    T ChangedValue = 0;         ///< The value of the latest raise.

    void OnActivate() override { listening.Listen(Event, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised(T value) override {
        ChangedValue = value;
        Response.Invoke();
    }

protected:
    ValueEventListener() = default;

    /// The fields every value listener describes; called from the listener's
    /// Describe, where describe.h is included.
    template <class D>
    static void DescribeFields(Engine::TypeBuilder<D>& t) {
        t.template Base<Engine::Component>();
        t.Field("Event", &D::Event);
        t.Field("Response", &D::Response);
        t.Field("ChangedValue", &D::ChangedValue);
    }

private:
    ListenWhileActive listening;
};

}  // namespace Quillfen::Events
