#pragma once
// Drives the mother's walking while navigation is switched on (a finger held
// on the ground): every NavMeshCalculationFrequency seconds of game time it
// hands the first touch's screen point, or the last one touched when no finger
// is down, to the movement component's screen-position path query. A finger
// that has not moved since its point was cast keeps walking her to that point
// of the world: the camera follows her, so the ground under a still finger
// slides, and she would otherwise walk on for as long as it is held.
// The first path of each press is told in the log ("PlayerController walks to (x, z)").
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "player/character_movement.h"

namespace Quillfen::Player {

class PlayerInputHandler : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerInputHandler>& t);

    Engine::Ref<CharacterMovement> MovementController;  ///< Whose path is computed.
    float NavMeshCalculationFrequency = 0;              ///< Game seconds between path computations.
    float nextCalculationTime = 0;                      ///< Game time after which the next one is made.
    bool navigate = false;                              ///< Navigation switched on.
    Engine::Vector2 screenPos{0, 0};                    ///< Last touch position, screen pixels.

    /// Screen pixels a held finger may drift and still mean the point it first touched.
    static constexpr float kStillFingerPixels = 6;

    /// Switches navigation on or off; switched on, a path is computed in the next frame.
    void SetNavigationActive(bool condition) {
        navigate = condition;
        nextCalculationTime = 0;
        cast = false;
        if (condition) untoldPress = true;
    }

    void OnFrame() override;

private:
    bool cast = false;                ///< The held finger's point has been cast since navigation went on.
    Engine::Vector2 castAt{0, 0};     ///< Where on the screen it was cast, pixels.
    bool untoldPress = false;  ///< A press began whose walk the log has not told yet.
};

}  // namespace Quillfen::Player
