#pragma once
// The four bones a pose is matched on: both feet and both hands.
#include "animation/motion_data_bone_record.h"

namespace Quillfen::MotionMatching {

class MoMaPose {
public:
    static void Describe(Engine::TypeBuilder<MoMaPose>& t);

    MotionDataBoneRecord LeftFoot;   ///< Left foot of the frame.
    MotionDataBoneRecord RightFoot;  ///< Right foot of the frame.
    MotionDataBoneRecord LeftHand;   ///< Left hand of the frame.
    MotionDataBoneRecord RightHand;  ///< Right hand of the frame.
};

}  // namespace Quillfen::MotionMatching
