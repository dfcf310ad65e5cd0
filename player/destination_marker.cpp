#include "player/destination_marker.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void DestinationMarker::Describe(Engine::TypeBuilder<DestinationMarker>& t) {
    t.Base<Engine::Component>();
    t.Field("Movement", &DestinationMarker::Movement);
    t.Field("Marker", &DestinationMarker::Marker);
    t.Field("Lift", &DestinationMarker::Lift);
}

void DestinationMarker::OnLateFrame() {
    Engine::GameObject* marker = Marker.Get();
    if (!marker) return;
    const CharacterMovement* movement = Movement.Get();
    // OnLateFrame: the movement has taken this frame's step, so arrival hides the marker in the same frame.
    const bool heading = movement && movement->IsMoving && movement->Waypoints.size() >= 2;
    if (heading) marker->placement().SetPosition(movement->Waypoints.back() + Engine::Vector3(0, Lift, 0));
    if (marker->switchedOn() != heading) marker->SetActive(heading);
}

}  // namespace Quillfen::Player
