#include "engine/animation/skeleton.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/animation/register_types.h"
#include "engine/reflect/type_info.h"

namespace Engine {
namespace {

const TypeRegistry& Types() {
    static TypeRegistry* r = [] {
        auto* t = new TypeRegistry();
        RegisterAnimationTypes(*t);
        return t;
    }();
    return *r;
}

bool Same(Quaternion a, Quaternion b) { return std::abs(std::abs(glm::dot(a, b)) - 1) < 1e-5f; }

Quaternion Target(int bone) {
    return AngleAxis(11.0f * static_cast<float>(bone) + 5, glm::normalize(Vector3(1, 0.3f * static_cast<float>(bone % 4), 0.5f)));
}

// A pose written bone by bone, parents first, on a character that is turned,
// scaled and parented: every written bone ends at its world rotation, and a
// bone left out keeps its own turn relative to its parent.
TEST(Skeleton, APoseGivesEveryWrittenBoneItsWorldRotationAndLeavesTheOthersHanging) {
    World world(Types(), std::filesystem::path());
    GameObject& carrier = world.CreateGameObject("Carrier");
    carrier.placement().SetEulerAngles({0, 70, 10});
    GameObject& o = world.CreateGameObject("Walker");
    o.placement().SetParent(&carrier.placement(), false);
    o.placement().localScale = {1.2f, 1.2f, 1.2f};
    o.placement().SetEulerAngles({0, 200, 0});
    auto& skeleton = o.AddComponent<Skeleton>();
    BuildHumanoidRig(world, o.placement(), 1.6f);  // after the skeleton woke: found when asked for
    ASSERT_NE(skeleton.GetBoneTransform(HumanBone::Head), nullptr);
    const Quaternion spineLocal = AngleAxis(8, {1, 0, 0});
    skeleton.GetBoneTransform(HumanBone::Spine)->localRotation = spineLocal;

    skeleton.BeginPose();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        if (bone != HumanBone::Spine) skeleton.SetBoneWorldRotation(bone, Target(i));
    }
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        Transform* t = skeleton.GetBoneTransform(bone);
        if (bone == HumanBone::Spine)
            EXPECT_TRUE(Same(t->rotation(), Target(0) * spineLocal));
        else
            EXPECT_TRUE(Same(t->rotation(), Target(i))) << HumanBoneName(bone);
    }
    // A second pose starts from what the first left: the spine follows the new hips.
    skeleton.BeginPose();
    skeleton.SetBoneWorldRotation(HumanBone::Hips, IdentityRotation());
    skeleton.SetBoneWorldRotation(HumanBone::Chest, Target(3));
    EXPECT_TRUE(Same(skeleton.GetBoneTransform(HumanBone::Chest)->rotation(), Target(3)));
    EXPECT_TRUE(Same(skeleton.GetBoneTransform(HumanBone::Spine)->rotation(), spineLocal));
}

TEST(Skeleton, ARigWithoutABoneIsPosedWithoutIt) {
    World world(Types(), std::filesystem::path());
    GameObject& o = world.CreateGameObject("Walker");
    auto& skeleton = o.AddComponent<Skeleton>();
    BuildHumanoidRig(world, o.placement(), 1.0f);
    Transform* hand = skeleton.GetBoneTransform(HumanBone::LeftHand);
    world.Destroy(hand->entity());
    world.Step(0);
    EXPECT_EQ(skeleton.GetBoneTransform(HumanBone::LeftHand), nullptr);
    skeleton.BeginPose();
    skeleton.SetBoneWorldRotation(HumanBone::LeftHand, Target(1));  // nothing to turn
    skeleton.SetBoneWorldRotation(HumanBone::LeftLowerArm, Target(2));
    EXPECT_TRUE(Same(skeleton.GetBoneTransform(HumanBone::LeftLowerArm)->rotation(), Target(2)));
}

}  // namespace
}  // namespace Engine
