/*
 * Exposes Raise to reflection as a method; Listeners is not described, keeping registrations
 * run-time only.
 */
#include "core/events/float_game_event.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void FloatGameEvent::Describe(Engine::TypeBuilder<FloatGameEvent>& t) {
    t.Base<Engine::Asset>();
    t.Method("Raise", &FloatGameEvent::Raise);
}

}  // namespace Quillfen::Events
