#pragma once
#include "core/events/integer_game_event.h"
#include "core/events/value_event_listener.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

/// Turns an IntegerGameEvent into a response; the raised value is in
/// ChangedValue while the response runs.
class IntegerEventListener : public ValueEventListener<IntegerGameEvent, int> {
public:
    static void Describe(Engine::TypeBuilder<IntegerEventListener>& t);
};

}  // namespace Quillfen::Events
