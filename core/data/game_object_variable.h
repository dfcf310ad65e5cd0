#pragma once
// A slot for a scene object that one component fills with its own object when
// it is created (the player controller, the audio event manager) and others read.
#include "engine/asset/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class GameObjectVariable : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<GameObjectVariable>& t);

    Engine::Ref<Engine::GameObject> Value;  ///< Empty until some component sets it.
};

}  // namespace Quillfen::Data
