/*
 * Holds the humanoid rig as one table indexed by HumanBone and builds scene objects from it. The
 * name, parent and rest lookups each read a single row, with Count standing for no bone. The
 * height overload of BuildHumanoidRig scales the table's rest positions and hands them to the
 * other overload, which creates and parents the objects in table order.
 */
#include "engine/animation/humanoid_bones.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Rest positions are measured from the rig's origin, not from the parent bone; the builder
// subtracts the parent's to get a local offset.
struct BoneInfo {
    const char* name;
    HumanBone parent;
    Vector3 rest;  ///< For a figure 1 unit tall.
};

// Count lies one past the last row, so it must be tested for before a bone is used as an index;
// Info does no check of its own.
constexpr HumanBone kNone = HumanBone::Count;

// Order matches HumanBone.
const BoneInfo kBones[kHumanBoneCount] = {
    {"Hips", kNone, {0, 0.53f, 0}},
    {"Spine", HumanBone::Hips, {0, 0.59f, 0}},
    {"Chest", HumanBone::Spine, {0, 0.67f, 0}},
    {"UpperChest", HumanBone::Chest, {0, 0.75f, 0}},
    {"Neck", HumanBone::UpperChest, {0, 0.84f, 0}},
    {"Head", HumanBone::Neck, {0, 0.89f, 0.005f}},
    {"LeftShoulder", HumanBone::UpperChest, {-0.025f, 0.81f, 0}},
    {"LeftUpperArm", HumanBone::LeftShoulder, {-0.10f, 0.815f, 0}},
    {"LeftLowerArm", HumanBone::LeftUpperArm, {-0.15f, 0.645f, -0.01f}},
    {"LeftHand", HumanBone::LeftLowerArm, {-0.185f, 0.50f, 0.02f}},
    {"RightShoulder", HumanBone::UpperChest, {0.025f, 0.81f, 0}},
    {"RightUpperArm", HumanBone::RightShoulder, {0.10f, 0.815f, 0}},
    {"RightLowerArm", HumanBone::RightUpperArm, {0.15f, 0.645f, -0.01f}},
    {"RightHand", HumanBone::RightLowerArm, {0.185f, 0.50f, 0.02f}},
    {"LeftUpperLeg", HumanBone::Hips, {-0.055f, 0.51f, 0}},
    {"LeftLowerLeg", HumanBone::LeftUpperLeg, {-0.06f, 0.28f, 0.01f}},
    {"LeftFoot", HumanBone::LeftLowerLeg, {-0.065f, 0.045f, -0.01f}},
    {"LeftToes", HumanBone::LeftFoot, {-0.07f, 0.012f, 0.075f}},
    {"RightUpperLeg", HumanBone::Hips, {0.055f, 0.51f, 0}},
    {"RightLowerLeg", HumanBone::RightUpperLeg, {0.06f, 0.28f, 0.01f}},
    {"RightFoot", HumanBone::RightLowerLeg, {0.065f, 0.045f, -0.01f}},
    {"RightToes", HumanBone::RightFoot, {0.07f, 0.012f, 0.075f}},
};

const BoneInfo& Info(HumanBone bone) { return kBones[static_cast<int>(bone)]; }

}  // namespace

const char* HumanBoneName(HumanBone bone) {
    return bone == HumanBone::Count ? "" : Info(bone).name;
}

// The match is exact, including case, and `bone` is left untouched when false is returned.
bool FindHumanBone(std::string_view name, HumanBone& bone) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (name == kBones[i].name) {
            bone = static_cast<HumanBone>(i);
            return true;
        }
    return false;
}

HumanBone HumanBoneParent(HumanBone bone) { return bone == HumanBone::Count ? kNone : Info(bone).parent; }

Vector3 HumanBoneRestPosition(HumanBone bone) { return bone == HumanBone::Count ? Vector3(0) : Info(bone).rest; }

void BuildHumanoidRig(World& world, Transform& root, float height) {
    Vector3 rest[kHumanBoneCount];
    for (int i = 0; i < kHumanBoneCount; ++i) rest[i] = kBones[i].rest * height;
    BuildHumanoidRig(world, root, rest);
}

void BuildHumanoidRig(World& world, Transform& root, const Vector3 (&rest)[kHumanBoneCount]) {
    Transform* made[kHumanBoneCount] = {};
    // Parents come before their children in the table.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const BoneInfo& info = kBones[i];
        GameObject& object = world.CreateGameObject(info.name);
        object.layer = root.entity().layer;
        // The parent's entry in `made` is filled already because its row came earlier; a child
        // placed above its parent in the table would find null here.
        Transform* parent = info.parent == kNone ? &root : made[static_cast<int>(info.parent)];
        Vector3 parentRest = info.parent == kNone ? Vector3(0) : rest[static_cast<int>(info.parent)];
        object.placement().SetParent(parent, false);
        // Plain subtraction is enough because the bones all have identity rotations. At height 2
        // LeftUpperLeg rests at (-0.11, 1.02, 0) and Hips at (0, 1.06, 0), so the local offset is
        // (-0.11, -0.04, 0).
        object.placement().localPosition = rest[i] - parentRest;
        object.placement().localRotation = IdentityRotation();
        made[i] = &object.placement();
    }
}

}  // namespace Engine
