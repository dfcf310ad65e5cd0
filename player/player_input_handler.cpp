/*
 * Turns a held press into repeated path requests on the movement component. SetNavigationActive
 * clears the schedule and the remembered cast, and OnFrame then decides in each due frame whether
 * to reuse the tapped world point or cast the screen position anew.
 */
#include "player/player_input_handler.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/log/log.h"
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
    // Set before the checks below, so a frame with a captured pointer or no movement component
    // also uses up the interval.
    nextCalculationTime = static_cast<float>(now + NavMeshCalculationFrequency);
    const Engine::InputState& input = world().input();
    if (input.pointerCaptured()) return;
    if (input.touchCount() > 0) screenPos = input.GetTouch(0).position;
    CharacterMovement* movement = MovementController.Get();
    if (!movement) return;
    // The distance is measured from the last cast, not the last frame, so slow drift adds up: two
    // moves of 4 pixels the same way make 8, above 6, and cast again.
    if (cast && glm::distance(screenPos, castAt) <= kStillFingerPixels && movement->tappedPoint()) {
        movement->WalkToTapped(*movement->tappedPoint());
        return;
    }
    movement->CalculatePath(screenPos);
    cast = true;
    castAt = screenPos;
    // If this path leads nowhere the flag stays set, and a later path of the same press is logged
    // instead.
    if (untoldPress && movement->IsMoving && !movement->Waypoints.empty()) {
        // Once per press, not per path: a held finger recomputes the path all along.
        untoldPress = false;
        const Engine::Vector3 to = movement->Waypoints.back();
        char where[64];
        std::snprintf(where, sizeof where, " walks to (%.2f, %.2f)", static_cast<double>(to.x), static_cast<double>(to.z));
        Engine::Log::Info(movement->entity()->Name() + where, this);
    }
}

}  // namespace Quillfen::Player
