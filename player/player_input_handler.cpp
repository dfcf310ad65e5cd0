#include "player/player_input_handler.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void PlayerInputHandler::Describe(Engine::TypeBuilder<PlayerInputHandler>& t) {
    t.Base<Engine::Component>();
    t.Field("MovementController", &PlayerInputHandler::MovementController);
    t.Field("NavMeshCalculationFrequency", &PlayerInputHandler::NavMeshCalculationFrequency);
    t.Field("nextCalculationTime", &PlayerInputHandler::nextCalculationTime);
    t.Field("navigate", &PlayerInputHandler::navigate);
    t.Field("screenPos", &PlayerInputHandler::screenPos);
    t.Method("SetNavigationActive", &PlayerInputHandler::SetNavigationActive);
}

void PlayerInputHandler::OnFrame() {
    if (!navigate) return;
    const double now = world().time().time();
    if (!(now > nextCalculationTime)) return;
    nextCalculationTime = static_cast<float>(now + NavMeshCalculationFrequency);
    const Engine::InputState& input = world().input();
    if (input.pointerCaptured()) return;
    if (input.touchCount() > 0) screenPos = input.GetTouch(0).position;
    if (CharacterMovement* movement = MovementController.Get()) movement->CalculatePath(screenPos);
}

}  // namespace Quillfen::Player
