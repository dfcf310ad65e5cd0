#pragma once
// Shows where a character is heading: while it follows a path, Marker stands
// on the path's last corner (lifted by Lift so the ground does not hide it);
// when she arrives, stops or has no path, the marker is put away.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "player/character_movement.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Quillfen::Player {

class DestinationMarker final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DestinationMarker>& t);

    Engine::Ref<CharacterMovement> Movement;  ///< Whose destination is shown.
    Engine::Ref<Engine::GameObject> Marker;    ///< The marker object; its own object should not be it.
    float Lift = 0;                            ///< World units above the destination, 0 or more.

    void OnLateFrame() override;
};

}  // namespace Quillfen::Player
