#pragma once
// A trigger volume of the tutorial: every collider that enters it takes the
// tutorial's step `RaiseEventInt` (which the tutorial takes only once, in order).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/trigger_handler.h"
#include "survival/continue_tutorial.h"

namespace Engine { template <class T> class TypeBuilder; }

class LightEnter : public Engine::Component, public Engine::TriggerHandler {
public:
    static void Describe(Engine::TypeBuilder<LightEnter>& t);

    Engine::Ref<ContinueTutorial> Continue;  ///< The tutorial's gate; nothing happens without one.
    int RaiseEventInt = 0;                   ///< The step taken, 0..19.

    void OnOverlapBegin(Engine::Collider& other) override;
};
