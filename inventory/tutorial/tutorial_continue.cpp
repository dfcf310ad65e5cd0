/*
 * Hands a tutorial step to a gate that is known here only as a plain component.
 */
#include "inventory/tutorial/tutorial_continue.h"

#include <string>

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace Quillfen::Player {

void ContinueTutorialStep(const Engine::Ref<Engine::Component>& gate, int step) {
    Engine::Component* component = gate.Get();
    if (!component) return;
    // The two classes are unrelated by type, so only a run-time cast can find the interface on the
    // actual object.
    if (auto* continuation = dynamic_cast<TutorialContinue*>(component)) {
        continuation->RaiseContinueEvent(step);
        return;
    }
    Engine::Log::Error("Continue is not a tutorial step gate; step " + std::to_string(step) + " is not taken",
                       component);
}

}  // namespace Quillfen::Player
