#pragma once
// Raises InRange once when two objects come closer than Distance and OutOfRange
// once when they part again.
#include "core/data/float_reference.h"
#include "core/data/game_object_reference.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

class ProximityEventInvoker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProximityEventInvoker>& t);

    Engine::Ref<GameEvent> InRange;     ///< Raised when the distance drops below Distance.
    Engine::Ref<GameEvent> OutOfRange;  ///< Raised when it is no longer below.
    Data::GameObjectReference ObjectA;  ///< One of the two objects.
    Data::GameObjectReference ObjectB;  ///< The other.
    Data::FloatReference Distance;      ///< Range, strictly less counts as in range.

    void OnFrame() override;

private:
    bool wasInRange = false;  ///< In range at the last frame.
};

}  // namespace Quillfen::Events
