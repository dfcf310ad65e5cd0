#pragma once
// An audio action: one call into the sound engine, authored as an asset and
// run by the audio event manager when a game event is raised (or every frame,
// for game parameters). The manager hands over the world's sound engine, so
// an action never looks for it itself.
#include "engine/asset/asset.h"

namespace Engine {
class GameObject;
template <class T> class TypeBuilder;
}  // namespace Engine
namespace Engine::Audio { class SoundEngine; }

namespace Quillfen::Data { class GameObjectVariable; }

namespace Quillfen::Audio {

class AudioAction : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AudioAction>& t);

    /// Performs the action on `sound`.
    virtual void Act(Engine::Audio::SoundEngine& sound) = 0;
};

/// The scene object a target slot holds now (null when the slot or its object is missing).
const Engine::GameObject* TargetObject(const Data::GameObjectVariable* slot);

}  // namespace Quillfen::Audio
