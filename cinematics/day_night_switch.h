#pragma once
// Holds the day and the night material of a scene's set-up; it does nothing itself.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace Engine { template <class T> class TypeBuilder; }

class DayNightSwitch : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DayNightSwitch>& t);

    Engine::Ref<Engine::Material> Day;    ///< The material for day.
    Engine::Ref<Engine::Material> Night;  ///< The material for night.
};
