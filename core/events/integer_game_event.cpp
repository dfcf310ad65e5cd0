/*
 * Exposes Raise with its int argument to reflection; Listeners is not described and stays run-time
 * only.
 */
#include "core/events/integer_game_event.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void IntegerGameEvent::Describe(Engine::TypeBuilder<IntegerGameEvent>& t) {
    t.Base<Engine::Asset>();
    t.Method("Raise", &IntegerGameEvent::Raise);
}

}  // namespace Quillfen::Events
