/*
 * Checks the solver that turns a thigh and a shin so that the ankle lands on a target. The first
 * tests work on bare points: TwoBoneReach gives two turns, Apply carries them out, and the
 * resulting knee and ankle are measured. Another puts the same turns on a real rig through
 * Skeleton, where parents carry their children along. The last covers a straight leg, whose own
 * points give no plane to bend in.
 */
#include "engine/animation/two_bone_reach.h"

#include <filesystem>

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

// A leg: hip at 0.9 m, knee bent a little forward, ankle under the hip.
const Vector3 kHip{0, 0.9f, 0}, kKnee{0, 0.47f, 0.06f}, kAnkle{0, 0.07f, 0};

struct Placed {
    Vector3 knee, ankle;
};
// Both turns are in world space. The lower one acts on the shin as it was before the solve, so it
// is the shin's whole turn and isn't added to the upper one. The shin then starts from the knee's
// new place.
Placed Apply(const TwoBoneTurns& t, Vector3 hip, Vector3 knee, Vector3 ankle) {
    const Vector3 k = hip + t.upper * (knee - hip);
    return {k, k + t.lower * (ankle - knee)};
}

TEST(TwoBoneReach, TheAnkleReachesATargetWithinReachAndTheBonesKeepTheirLengths) {
    // The first target is where the ankle already is, so a solve with nothing to move is covered
    // too.
    const Vector3 targets[] = {kAnkle, kAnkle + Vector3(0, 0, 0.1f), kAnkle + Vector3(0.05f, 0.03f, -0.1f),
                               kAnkle + Vector3(0, 0.15f, 0.05f), kAnkle + Vector3(-0.08f, 0.02f, 0.2f)};
    for (const Vector3& target : targets) {
        const Placed p = Apply(TwoBoneReach(kHip, kKnee, kAnkle, target, {1, 0, 0}), kHip, kKnee, kAnkle);
        EXPECT_LT(glm::distance(p.ankle, target), 1e-3f) << target.x << " " << target.y << " " << target.z;
        EXPECT_NEAR(glm::distance(kHip, p.knee), glm::distance(kHip, kKnee), 1e-4f);
        EXPECT_NEAR(glm::distance(p.knee, p.ankle), glm::distance(kKnee, kAnkle), 1e-4f);
        // Compares the knee with the point midway between hip and ankle. In the starting leg that
        // is 0.06 - 0, and a knee flipped backwards would make it negative.
        EXPECT_GT(p.knee.z - (kHip.z + p.ankle.z) / 2, 0.0f) << "the knee still bends forward";
    }
}

TEST(TwoBoneReach, ATargetOutOfReachStraightensTheLegTowardsIt) {
    // Two metres away, while the leg is only about 0.434 + 0.404 = 0.839 m long.
    const Vector3 far = kHip + glm::normalize(Vector3(0, -1, 0.6f)) * 2.0f;
    const Placed p = Apply(TwoBoneReach(kHip, kKnee, kAnkle, far, {1, 0, 0}), kHip, kKnee, kAnkle);
    const float length = glm::distance(kHip, kKnee) + glm::distance(kKnee, kAnkle);
    EXPECT_NEAR(glm::distance(kHip, p.ankle), length, 2e-3f);
    // A dot product of 0.9999 allows the leg to point about 0.8 degrees off the target.
    EXPECT_GT(glm::dot(glm::normalize(p.ankle - kHip), glm::normalize(far - kHip)), 0.9999f);
}

// The turns put in front of a rig's bones' world rotations, read before any is
// written, bring the ankle to the target (as the foot lock applies them).
TEST(TwoBoneReach, TheTurnsOnARigsBonesBringItsAnkleToTheTarget) {
    TypeRegistry types;
    RegisterAnimationTypes(types);
    World world(types, std::filesystem::path());
    GameObject& walker = world.CreateGameObject("Walker");
    auto& skeleton = walker.AddComponent<Skeleton>();
    BuildHumanoidRig(world, walker.placement(), 1.68f);
    world.Step(1 / 60.0f);
    Transform& thigh = *skeleton.GetBoneTransform(HumanBone::LeftUpperLeg);
    Transform& shin = *skeleton.GetBoneTransform(HumanBone::LeftLowerLeg);
    Transform& ankle = *skeleton.GetBoneTransform(HumanBone::LeftFoot);
    skeleton.BeginPose();
    skeleton.SetBoneWorldRotation(HumanBone::LeftUpperLeg, AngleAxis(-20, {1, 0, 0}));
    skeleton.SetBoneWorldRotation(HumanBone::LeftLowerLeg, AngleAxis(25, {1, 0, 0}));
    const Vector3 target = ankle.position() + Vector3(0.02f, 0.01f, 0.05f);
    const TwoBoneTurns t = TwoBoneReach(thigh.position(), shin.position(), ankle.position(), target, {1, 0, 0});
    // All three are read before any is written, because turning the thigh also turns the shin and
    // foot below it.
    const Quaternion thighTurn = thigh.rotation(), shinTurn = shin.rotation(), footTurn = ankle.rotation();
    skeleton.BeginPose();
    // The solver's turn goes on the left, so it is applied in world space after the bone's present
    // rotation.
    skeleton.SetBoneWorldRotation(HumanBone::LeftUpperLeg, t.upper * thighTurn);
    skeleton.SetBoneWorldRotation(HumanBone::LeftLowerLeg, t.lower * shinTurn);
    // Without this the foot would be carried round by the shin's new turn.
    skeleton.SetBoneWorldRotation(HumanBone::LeftFoot, footTurn);
    EXPECT_LT(glm::distance(ankle.position(), target), 1e-3f);
    EXPECT_LT(Angle(ankle.rotation(), footTurn), 1e-2f) << "the foot keeps its turn";
}

TEST(TwoBoneReach, AStraightLegBendsAboutTheGivenAxis) {
    // Hip, knee and ankle lie on one line, with bones of 0.4 m each. The target is 0.6 m below the
    // hip, so the knee must move out by sqrt(0.4² - 0.3²), about 0.26 m.
    const Vector3 knee{0, 0.5f, 0}, ankle{0, 0.1f, 0};
    const Placed p = Apply(TwoBoneReach(kHip, knee, ankle, {0, 0.3f, 0}, {1, 0, 0}), kHip, knee, ankle);
    EXPECT_LT(glm::distance(p.ankle, Vector3(0, 0.3f, 0)), 1e-3f);
    EXPECT_NEAR(p.knee.x, 0.0f, 1e-4f) << "it bends in the plane across the axis";
    // Either side will do, since a straight leg has no forward bend to keep.
    EXPECT_GT(std::abs(p.knee.z), 0.1f);
}

}  // namespace
}  // namespace Engine
