#pragma once
// Marks a scene object as an encounter's character; it has no fields or behaviour.
#include "engine/core/component.h"

class DialogEncounter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DialogEncounter>& t);
};
