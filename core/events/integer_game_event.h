#pragma once

#include "core/events/value_game_event.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Events {

/// A game event carrying a 32-bit signed int (int).
class IntegerGameEvent : public ValueGameEvent<int> {
public:
    static void Describe(Engine::TypeBuilder<IntegerGameEvent>& t);
};

}  // namespace Quillfen::Events
