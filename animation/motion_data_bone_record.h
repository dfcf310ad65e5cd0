#pragma once
// One bone of one recorded frame.
#include "engine/math/math.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::MotionMatching {

struct MotionDataBoneRecord {
    static void Describe(Engine::TypeBuilder<MotionDataBoneRecord>& t);

    Engine::Vector3 Positions{0, 0, 0};  ///< The bone's joint in the recording, metres, world space.
    Engine::Quaternion Rotations{1, 0, 0, 0};  ///< The bone's world orientation in the recording, recorded heading included; unit length.
};

}  // namespace Quillfen::MotionMatching
