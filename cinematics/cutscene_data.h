#pragma once
// Starts a clip-animation cutscene: every character's AnimationController
// found when this component was activated is placed at its mark (the mother's
// or the child's) and plays the clip of `AnimationID`, then the timeline
// plays. Wired responses may start it; the first collider tagged "Player" to
// enter the component's trigger volume starts it once. The flag is not saved.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/trigger_handler.h"
#include "engine/timeline/timeline_player.h"

namespace Engine {
class GameObject;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Quillfen::Animations {

class AnimationController;

class CutsceneData : public Engine::Component, public Engine::TriggerHandler {
public:
    static void Describe(Engine::TypeBuilder<CutsceneData>& t);

    std::string AnimationID;                     ///< The clip trigger every character plays.
    Engine::Ref<Engine::GameObject> MomTransform;  ///< The mother's mark: position and rotation.
    Engine::Ref<Engine::GameObject> KidTransform;  ///< The child's mark.
    Engine::Ref<Engine::TimelinePlayer> Timeline;  ///< Played after the characters are placed; may be empty.
    std::vector<Engine::Ref<AnimationController>> animationControllers;  ///< Run time: found on activation.
    bool hasTriggered = false;                   ///< Run time: the trigger volume has started it.

    void StartCutscene();

    void OnActivate() override;
    void OnOverlapBegin(Engine::Collider& other) override;
};

}  // namespace Quillfen::Animations
