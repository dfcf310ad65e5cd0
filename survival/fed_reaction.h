#pragma once
// The one who ate shows it: when one of the Fed events is raised, the character
// turns to look towards the camera (its yaw only, at TurnSpeed) for
// LookSeconds, as if to say thank you; a character on the move is left to its
// walk (a look never fights the walk's own turning).
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Quillfen::UI {

class FedReaction final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<FedReaction>& t);

    std::vector<Engine::Ref<Events::GameEvent>> Fed;  ///< Raised when this character is given something.
    Engine::Ref<Engine::GameObject> Body;             ///< The character turned (its root object).
    Engine::Ref<Engine::GameObject> LookAt;           ///< What it looks towards: the camera.
    float LookSeconds = 1.2f;                         ///< Game seconds the look lasts; above 0.
    float TurnSpeed = 6;                              ///< Share of the remaining turn taken per second (as the walk turns).

    /// Game seconds the look has left; 0 when none.
    float secondsLeft() const { return left; }

    void OnActivate() override;
    void OnDeactivate() override;
    /// One of Fed: the look begins (again).
    void OnEventRaised() override;
    void OnFrame() override;

private:
    Events::ListenWhileActive listening;
    float left = 0;
    Engine::Vector3 lastPosition{0, 0, 0};
};

}  // namespace Quillfen::UI
