#pragma once
// The ground's pointer component: a press on the ground raises PointerDown
// (once: the press is marked used), any release raises PointerUp.
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/pointer_handler.h"

namespace Quillfen::Player {

class NavMeshRaycast : public Engine::Component, public Engine::PointerHandler {
public:
    static void Describe(Engine::TypeBuilder<NavMeshRaycast>& t);

    Engine::Ref<Events::GameEvent> PointerDown;  ///< Raised when the ground is pressed.
    Engine::Ref<Events::GameEvent> PointerUp;    ///< Raised when the pointer is released.

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
};

}  // namespace Quillfen::Player
