#pragma once
#include "core/events/value_game_event.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

/// A game event carrying a 32-bit float.
class FloatGameEvent : public ValueGameEvent<float> {
public:
    static void Describe(Engine::TypeBuilder<FloatGameEvent>& t);
};

}  // namespace Quillfen::Events
