#pragma once
// Two-bone reach: the turns that bring the end of a two-bone limb (hip, knee,
// ankle) to a target while the bones keep their lengths and the knee keeps
// bending in the plane it bends in now. A target beyond reach straightens the
// limb towards it; one too close folds it as far as the bones allow.
#include "engine/math/math.h"

namespace Engine {

/// World-space turns to put in front of the bones' world rotations:
/// upper' = upper × upper rotation, lower' = lower × lower rotation.
struct TwoBoneTurns {
    Quaternion upper{1, 0, 0, 0};  ///< Turn of the upper bone (hip to knee).
    Quaternion lower{1, 0, 0, 0};  ///< Turn of the lower bone (knee to ankle), the upper's included.
};

/// `bendAxis` is the hinge used when the limb is straight (no plane of its own), e.g. the character's right.
TwoBoneTurns TwoBoneReach(Vector3 hip, Vector3 knee, Vector3 ankle, Vector3 target, Vector3 bendAxis);

}  // namespace Engine
