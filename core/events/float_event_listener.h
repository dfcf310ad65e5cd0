#pragma once
#include "core/events/float_game_event.h"
#include "core/events/value_event_listener.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

/// Turns a FloatGameEvent into a response; the raised value is in ChangedValue
/// while the response runs.
class FloatEventListener : public ValueEventListener<FloatGameEvent, float> {
public:
    static void Describe(Engine::TypeBuilder<FloatEventListener>& t);
};

}  // namespace Quillfen::Events
