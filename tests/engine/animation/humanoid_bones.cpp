#include "engine/animation/humanoid_bones.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HumanoidBones, NamesAreUniqueFoundAgainAndFormOneTreeUnderTheHips) {
    std::set<std::string> names;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        std::string name = HumanBoneName(bone);
        EXPECT_TRUE(names.insert(name).second) << name;
        HumanBone found = HumanBone::Count;
        ASSERT_TRUE(FindHumanBone(name, found)) << name;
        EXPECT_EQ(found, bone);
        // Every bone reaches the hips through its parents, each placed before it.
        int steps = 0;
        for (HumanBone b = bone; b != HumanBone::Hips; b = HumanBoneParent(b)) {
            ASSERT_LT(static_cast<int>(HumanBoneParent(b)), static_cast<int>(b)) << name;
            ASSERT_LT(++steps, kHumanBoneCount);
        }
    }
    EXPECT_EQ(HumanBoneParent(HumanBone::Hips), HumanBone::Count);
    HumanBone none;
    EXPECT_FALSE(FindHumanBone("LeftUpLeg", none));
    // The bones the pose animator looks up.
    for (const char* n : {"Hips", "Spine", "Chest", "UpperChest", "LeftShoulder", "LeftUpperArm", "LeftLowerArm",
                          "LeftHand", "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
                          "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot", "Neck", "Head"})
        EXPECT_TRUE(FindHumanBone(n, none)) << n;
    // The rest pose stands on the ground, head on top, left towards -x.
    EXPECT_GT(HumanBoneRestPosition(HumanBone::Head).y, HumanBoneRestPosition(HumanBone::Neck).y);
    EXPECT_LT(HumanBoneRestPosition(HumanBone::LeftHand).x, 0);
    EXPECT_GT(HumanBoneRestPosition(HumanBone::RightHand).x, 0);
    EXPECT_LT(HumanBoneRestPosition(HumanBone::LeftToes).y, 0.05f);
}

}  // namespace
}  // namespace Engine
