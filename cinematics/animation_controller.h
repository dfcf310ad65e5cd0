#pragma once
// One character's side of a clip-animation cutscene: StartCutScene freezes its
// walking, remembers where it stood, places it at a mark and plays a clip on
// its clip animator; EndCutscene puts it back exactly and hands walking back.
// While the clip plays, holding the digit key 1 pauses it and pressing 2
// resumes it, as does the Resume event. The clip animator stays switched off
// outside cutscenes, so it never fights motion matching.
#include <string>

#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/timeline/clip_animator.h"

namespace Engine {
class GameObject;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Quillfen::Player { class CharacterMovement; }
namespace Quillfen::MotionMatching { class MoMaAnimator; }

namespace Quillfen::Animations {

class AnimationController : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AnimationController>& t);

    Engine::Ref<Player::CharacterMovement> CharacterMovement;  ///< This character's walking.
    Engine::Ref<MotionMatching::MoMaAnimator> MoMaAnimator;    ///< Authored, not consulted.
    Engine::Ref<Engine::ClipAnimator> Animator;                ///< Plays the cutscene's clip; off outside cutscenes.
    bool IsPlayer = false;                                     ///< This is the mother (placed at the mother's mark).
    Engine::Ref<Events::GameEvent> Pause;                      ///< Raised when the clip pauses; may be empty.
    Engine::Ref<Events::GameEvent> Resume;                     ///< Resumes the clip when raised.
    Engine::Vector3 referencePosition{0, 0, 0};                ///< Run time: where it stood before the cutscene.
    Engine::Quaternion referenceRotation{1, 0, 0, 0};          ///< Run time: how it faced before the cutscene.
    bool animationIsPlaying = false;                           ///< Run time: the clip plays (not paused).

    /// Freezes, remembers, places at `location` (when given) and starts the clip of trigger `id`.
    void StartCutScene(const std::string& id, const Engine::GameObject* location);
    void PauseCutscene();
    /// Resumes a paused clip of a cutscene under way; outside a cutscene it does nothing.
    void ResumeCutscene();
    /// Puts the character back where it stood and lets it walk again.
    void EndCutscene();

    void OnActivate() override;
    void OnDeactivate() override { listening.StopAll(); }
    void OnFrame() override;
    void OnEventRaised() override { ResumeCutscene(); }

private:
    void SetCanMove(bool can);

    bool inCutscene = false;  ///< Between StartCutScene and EndCutscene.
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Animations
