#pragma once
// What the tutorial's step gate offers the item components: the tutorial
// variants of picking up and item use take an authored step when they act.
// The gate component implements this; the item components hold it as a plain
// component reference (it lives in a module above this one).
#include "engine/core/ref.h"

namespace Engine {
class Component;
}

namespace Quillfen::Player {

class TutorialContinue {
public:
    /// Takes tutorial step `step` (the gate decides whether it is the expected one).
    virtual void RaiseContinueEvent(int step) = 0;

protected:
    ~TutorialContinue() = default;
};

/// Takes `step` on `gate` when it is set and is a tutorial gate; an empty gate does nothing.
void ContinueTutorialStep(const Engine::Ref<Engine::Component>& gate, int step);

}  // namespace Quillfen::Player
