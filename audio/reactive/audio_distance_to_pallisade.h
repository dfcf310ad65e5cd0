#pragma once
// Every frame, a global game parameter holds the straight-line distance in
// metres between the scene object named "Bridge" (found at start) and the
// player's object. Both are required by the scenes that carry this component.
#include <string>

#include "core/data/game_object_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioDistanceToPallisade : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioDistanceToPallisade>& t);

    std::string RTPC;                                   ///< The global game parameter set, in metres.
    Engine::Ref<Data::GameObjectVariable> PlayerObject;  ///< Slot of the player's object.
    Engine::Ref<Engine::GameObject> pallisadeBridgeGameObject;  ///< The "Bridge" object, found at start.

    void OnBegin() override;
    void OnFrame() override;
};

}  // namespace Quillfen::Audio
