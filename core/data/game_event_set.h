#pragma once
// Game events that one listener wants to hear together.
#include "core/data/runtime_set.h"
#include "core/events/game_event.h"
#include "core/events/event_listener.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class GameEventSet : public RuntimeSet<Engine::Ref<Events::GameEvent>> {
public:
    static void Describe(Engine::TypeBuilder<GameEventSet>& t);

    /// Appends `listener` to the Listeners of every event in Items, in the order of Items.
    void Subscribe(Events::IEventListener& listener);
    /// Removes one occurrence of `listener` from the Listeners of every event in Items.
    void Unsubscribe(Events::IEventListener& listener);
};

}  // namespace Quillfen::Data
