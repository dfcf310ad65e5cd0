#pragma once
// The tutorial's first-move signal: a press on its object (one not yet used
// by another handler) takes tutorial step RaiseEventInt. It leaves the press
// unused, so the ground's own handler, placed after it, still walks.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "survival/continue_tutorial.h"
#include "engine/core/pointer_handler.h"

namespace Quillfen::Player {

class MoveEvent final : public Engine::Component, public Engine::PointerHandler {
public:
    static void Describe(Engine::TypeBuilder<MoveEvent>& t);

    int RaiseEventInt = 0;                     ///< The tutorial step a press takes, 0..19.
    Engine::Ref<::ContinueTutorial> Continue;  ///< The tutorial's step gate.

    void OnPointerDown(Engine::PointerEventData& data) override;
};

}  // namespace Quillfen::Player
