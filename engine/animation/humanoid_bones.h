#pragma once
// The standard humanoid rig: bone names, their parents and a rest pose. Bones
// are child transforms named after the bone, found by name, so an animator can
// write their rotations and the skeleton drawing follows.
#include <string_view>

#include "engine/math/math.h"

namespace Engine {

class Transform;
class World;

enum class HumanBone {
    Hips, Spine, Chest, UpperChest, Neck, Head,
    LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
    RightShoulder, RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    Count
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

/// The bone's standard name ("Hips", "LeftUpperArm", ...).
const char* HumanBoneName(HumanBone bone);
/// The bone of that standard name; false when there is none.
[[nodiscard]] bool FindHumanBone(std::string_view name, HumanBone& bone);
/// The bone it hangs from; Count for Hips, the top of the rig.
HumanBone HumanBoneParent(HumanBone bone);
/// Rest position in the rig's space for a figure 1 unit tall standing on y = 0,
/// facing +z (its left towards -x), arms slightly lowered.
Vector3 HumanBoneRestPosition(HumanBone bone);

/// Builds the standard rig under `root`: one child object per bone, named after
/// it, in the rest pose scaled to `height`, with identity rotations.
void BuildHumanoidRig(World& world, Transform& root, float height);
/// Builds the standard rig under `root` with every joint at `rest[bone]`, given
/// in `root`'s space (a model's own bind pose), with identity rotations.
void BuildHumanoidRig(World& world, Transform& root, const Vector3 (&rest)[kHumanBoneCount]);

}  // namespace Engine
