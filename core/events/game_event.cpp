/*
 * Exposes Raise to reflection, while Listeners stays undescribed because it holds run-time
 * pointers.
 */
#include "core/events/game_event.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void GameEvent::Describe(Engine::TypeBuilder<GameEvent>& t) {
    t.Base<Engine::Asset>();
    t.Method("Raise", &GameEvent::Raise);
}

}  // namespace Quillfen::Events
