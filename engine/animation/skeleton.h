#pragma once
// A character's humanoid skeleton: finds the bones below its object by their
// standard names (humanoid_bones.h), optionally builds the standard rig, and
// writes bone world rotations a pose at a time without walking each bone's
// chain of parents again (see BeginPose).
#include "engine/animation/humanoid_bones.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;
class GameObject;

class Skeleton : public Component {
public:
    static void Describe(TypeBuilder<Skeleton>& t);

    bool BuildRig = false;  ///< Builds the standard rig below the object when it has no Hips.
    float Height = 1.75f;   ///< Height of a rig built here, world units.

    void OnSetup() override;
    void OnActivate() override;

    /// The bone's transform, null when the rig lacks it. A missing bone is looked
    /// for again, so a rig built after this component woke is still found.
    Transform* GetBoneTransform(HumanBone bone);
    /// Looks every bone up again (after the rig's hierarchy changed).
    void FindBones();

    /// Starts writing a pose: forgets the world rotations remembered by the
    /// previous one. Between BeginPose and the last SetBoneWorldRotation nothing
    /// else may turn the bones or the character.
    void BeginPose();
    /// Gives the bone the world rotation `world`. Bones are written parents first;
    /// a parent's world rotation is remembered once known, so each write costs one
    /// product. Does nothing for a bone the rig lacks.
    void SetBoneWorldRotation(HumanBone bone, Quaternion world);

private:
    Quaternion WorldRotation(int bone);
    Quaternion ParentWorldRotation(int bone);

    Ref<GameObject> bones[kHumanBoneCount];
    Transform* boneTransforms[kHumanBoneCount] = {};  ///< Valid while `bones` holds them.
    bool parentIsRigBone[kHumanBoneCount] = {};       ///< Hangs from its standard parent's transform.
    Quaternion poseWorld[kHumanBoneCount];            ///< World rotations known in this pose.
    bool known[kHumanBoneCount] = {};
};

}  // namespace Engine
