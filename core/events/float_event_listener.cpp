#include "core/events/float_event_listener.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void FloatEventListener::Describe(Engine::TypeBuilder<FloatEventListener>& t) {
    t.Base<Engine::Component>();
    t.Field("Event", &FloatEventListener::Event);
    t.Field("Response", &FloatEventListener::Response);
    t.Field("ChangedValue", &FloatEventListener::ChangedValue);
}

}  // namespace Quillfen::Events
