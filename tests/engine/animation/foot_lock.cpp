/*
 * Checks that a planted foot keeps its place in the world while the body slides over it, and that
 * it is let go and eased back once carried too far. The fixture poses a rig with bent knees, adds
 * the foot lock and steps the world once, so each test begins with the lock already running. Slide
 * then moves the character and steps the world frame by frame, and the tests judge the lock by how
 * far the left ankle has travelled.
 */
#include "engine/animation/foot_lock.h"

#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/register_types.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace Engine {
namespace {

// Built on first use and never deleted, so the registry outlives every World that was given it.
const TypeRegistry& Types() {
    static TypeRegistry* r = [] {
        auto* t = new TypeRegistry();
        RegisterAnimationTypes(*t);
        return t;
    }();
    return *r;
}

// A character on the standard rig standing with its knees bent and its feet
// flat on the ground, slid forward a centimetre a frame as a start or a stop
// slides it over its pose.
class FootLockTest : public ::testing::Test {
protected:
    FootLockTest() {
        Skeleton& skeleton = walker.AddComponent<Skeleton>();
        BuildHumanoidRig(world, walker.placement(), 1.68f);
        ankle = skeleton.GetBoneTransform(HumanBone::LeftFoot);
        // Read before the knees bend, as the height the ankle must come back to.
        const float standing = ankle->position().y;
        for (const auto& [thigh, shin, foot] : {std::tuple{HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg,
                                                           HumanBone::LeftFoot},
                                                std::tuple{HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
                                                           HumanBone::RightFoot}}) {
            // The three turns share one axis and sum to zero, -25 + 50 - 25, so the foot stays
            // flat.
            skeleton.GetBoneTransform(thigh)->localRotation = AngleAxis(-25, {1, 0, 0});
            skeleton.GetBoneTransform(shin)->localRotation = AngleAxis(50, {1, 0, 0});
            skeleton.GetBoneTransform(foot)->localRotation = AngleAxis(-25, {1, 0, 0});
        }
        Transform& hips = *skeleton.GetBoneTransform(HumanBone::Hips);
        // Bending the knees lifts the ankles; the hips go down by that same height, which puts the
        // feet back on the ground.
        hips.SetPosition(hips.position() - Vector3(0, ankle->position().y - standing, 0));
        lock = &walker.AddComponent<FootLock>();
        world.Step(1 / 60.0f);
    }
    // Slides the character `frames` times; the ankle's travel from where it stood.
    float Slide(int frames, Vector3 step = {0, 0, 0.01f}) {
        const Vector3 from = ankle->position();
        for (int f = 0; f < frames; ++f) {
            walker.placement().Translate(step);
            world.Step(1 / 60.0f);
        }
        // The straight distance between start and end, not the length of the path.
        return glm::distance(ankle->position(), from);
    }

    World world{Types(), std::filesystem::path()};
    // Made from world, so it must stay declared after it.
    GameObject& walker = world.CreateGameObject("Walker");
    FootLock* lock = nullptr;
    Transform* ankle = nullptr;
};

TEST_F(FootLockTest, APlantedFootStaysWhereItCameDownWhileTheBodyMovesOverIt) {
    EXPECT_LT(Slide(10), 1e-3f) << "ten centimetres of slide under a planted foot";
}

TEST_F(FootLockTest, WithTheSwitchOffTheFootGoesWithThePose) {
    lock->LockFeet = false;
    // Ten frames of 0.01 m carry the pose, and the foot with it, 0.1 m.
    EXPECT_NEAR(Slide(10), 0.1f, 1e-3f);
}

TEST_F(FootLockTest, AFootCarriedTooFarIsLetGoAndEasesBackIntoThePose) {
    lock->MaxPinDistance = 0.05f;
    Slide(8);  // within reach of the pin
    const Vector3 held = ankle->position();
    Slide(1);  // past it: let go, easing
    const float eased = glm::distance(ankle->position(), held);
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, 0.09f) << "it eases back, not snaps";
    // Turns the release time from seconds into frames of 1/60 s. The cast rounds down, so one
    // frame is added: 0.25 s would give 1 + 15 = 16.
    Slide(1 + static_cast<int>(lock->ReleaseTime * 60));
    // A foot still following the pose would travel 0.03 m in these three frames.
    EXPECT_LT(Slide(3), 1e-3f) << "back in the pose, and planted again where it put the foot";
}

}  // namespace
}  // namespace Engine
