#pragma once
// Plays the standing clip while the character stands and the walking clip
// while it walks: hands the animator the clip of the present state whenever
// that state changes. A plain chooser for characters without a motion search.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }
namespace Quillfen::Player { class CharacterMovement; }

namespace Quillfen::MotionMatching {

class MixamoMotionData;
class MoMaAnimator;

class WalkOrStand : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WalkOrStand>& t);

    Engine::Ref<MoMaAnimator> Animator;                  ///< The animator that plays the clips.
    Engine::Ref<Player::CharacterMovement> Character;    ///< Whose walking picks the clip; none: always standing.
    Engine::Ref<MixamoMotionData> Idle;                  ///< Played while standing; also the clip played from the start.
    Engine::Ref<MixamoMotionData> Walk;                  ///< Played while walking.

    void OnBegin() override;
    void OnFrame() override;

private:
    bool walking = false;  ///< The state whose clip was handed over last.
};

}  // namespace Quillfen::MotionMatching
