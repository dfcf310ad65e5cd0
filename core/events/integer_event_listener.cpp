#include "core/events/integer_event_listener.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void IntegerEventListener::Describe(Engine::TypeBuilder<IntegerEventListener>& t) {
    t.Base<Engine::Component>();
    t.Field("Event", &IntegerEventListener::Event);
    t.Field("Response", &IntegerEventListener::Response);
    t.Field("ChangedValue", &IntegerEventListener::ChangedValue);
}

}  // namespace Quillfen::Events
