#pragma once
// A signal's answer: the wired response a timeline player invokes when its
// timeline reaches a signal of this name.
#include <string>

#include "engine/reflect/response.h"

namespace Engine {

template <class T> class TypeBuilder;

struct TimelineSignal {
    static void Describe(TypeBuilder<TimelineSignal>& t);

    std::string Name;   ///< The signal's name in the timeline's Signal tracks.
    Engine::Response Response;  ///< Invoked once each time the playhead meets such a signal.
};

}  // namespace Engine
