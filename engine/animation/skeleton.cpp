/*
 * Caches the rig's bone transforms and turns requested world rotations into local ones. OnSetup
 * may build a rig first; FindBones then fills the caches and starts a fresh pose. Within a pose,
 * world rotations are worked out on demand up the parent chain and remembered until the next
 * BeginPose.
 */
#include "engine/animation/skeleton.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

namespace Engine {

void Skeleton::Describe(TypeBuilder<Skeleton>& t) {
    t.Base<Component>();
    t.Field("BuildRig", &Skeleton::BuildRig);
    t.Field("Height", &Skeleton::Height);
}

void Skeleton::OnSetup() {
    if (BuildRig && !placement().Find(HumanBoneName(HumanBone::Hips)))
        BuildHumanoidRig(world(), placement(), Height);
    FindBones();
}

void Skeleton::OnActivate() { FindBones(); }

void Skeleton::FindBones() {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = placement().Find(HumanBoneName(static_cast<HumanBone>(i)));
        bones[i] = t ? Ref<GameObject>(&t->entity()) : Ref<GameObject>();
        boneTransforms[i] = t;
    }
    for (int i = 0; i < kHumanBoneCount; ++i) {
        HumanBone parent = HumanBoneParent(static_cast<HumanBone>(i));
        // A bone hung from some other node keeps false here, and its parent's rotation is then
        // read from that transform instead of the pose cache.
        parentIsRigBone[i] = boneTransforms[i] && parent != HumanBone::Count &&
                             boneTransforms[i]->parent() == boneTransforms[static_cast<int>(parent)];
    }
    BeginPose();
}

Transform* Skeleton::GetBoneTransform(HumanBone bone) {
    if (bone == HumanBone::Count) return nullptr;
    const int i = static_cast<int>(bone);
    // One missing bone repeats the whole lookup, which also forgets the rotations remembered for
    // the current pose.
    if (!bones[i].Get()) FindBones();
    return bones[i].Get() ? boneTransforms[i] : nullptr;
}

void Skeleton::BeginPose() {
    for (bool& k : known) k = false;
}

Quaternion Skeleton::ParentWorldRotation(int bone) {
    if (parentIsRigBone[bone]) return WorldRotation(static_cast<int>(HumanBoneParent(static_cast<HumanBone>(bone))));
    Transform* parent = boneTransforms[bone]->parent();
    return parent ? parent->rotation() : IdentityRotation();
}

Quaternion Skeleton::WorldRotation(int bone) {
    if (!known[bone]) {
        poseWorld[bone] = ParentWorldRotation(bone) * boneTransforms[bone]->localRotation;
        known[bone] = true;
    }
    return poseWorld[bone];
}

void Skeleton::SetBoneWorldRotation(HumanBone bone, Quaternion rotation) {
    const int i = static_cast<int>(bone);
    if (bone == HumanBone::Count || !bones[i].Get()) return;
    // World is parent times local, so the parent's turn is divided out: under a parent turned 30
    // degrees, a wanted 90 about the same axis leaves 60 local.
    boneTransforms[i]->localRotation = glm::normalize(glm::inverse(ParentWorldRotation(i)) * rotation);
    poseWorld[i] = rotation;
    known[i] = true;
}

}  // namespace Engine
