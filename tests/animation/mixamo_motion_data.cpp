/*
 * Checks access to a clip's records: bone arrays by index and stored poses by frame. Both hand out
 * references to the clip's own data, so the tests compare addresses instead of values.
 */
#include "animation/mixamo_motion_data.h"

#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "animation_world.h"

namespace QuillfenTest {
namespace {

using Quillfen::MotionMatching::BoneTrack;

TEST(MixamoMotionData, TheIndexerReachesTwentyBonesInTheSkeletonsOrderAndNotTheRoot) {
    auto clip = SyntheticClip(3);
    const MixamoMotionData& c = *clip;
    const struct {
        int index;
        const BoneTrack* track;
    } cases[] = {
        {0, &c.Hips}, {1, &c.Spine}, {2, &c.Spine1}, {3, &c.Spine2}, {4, &c.Neck}, {5, &c.Head},
        {6, &c.LeftUpLeg}, {7, &c.RightUpLeg}, {8, &c.LeftLeg}, {9, &c.RightLeg}, {10, &c.LeftFoot},
        {11, &c.RightFoot}, {12, &c.LeftShoulder}, {13, &c.RightShoulder}, {14, &c.LeftArm}, {15, &c.RightArm},
        {16, &c.LeftForeArm}, {17, &c.RightForeArm}, {18, &c.LeftHand}, {19, &c.RightHand},
    };
    // Collecting the addresses shows that no two indices share an array: twenty distinct ones are
    // reached, and Root is not among them.
    std::set<const BoneTrack*> reached;
    for (const auto& k : cases) {
        // The operator is checked here and Item on the next line, so both ways in are covered.
        EXPECT_EQ(&c[k.index], k.track) << k.index;
        reached.insert(&c.Item(k.index));
    }
    EXPECT_EQ(reached.size(), 20u);
    EXPECT_EQ(reached.count(&c.Root), 0u);
}

TEST(MixamoMotionData, AnyOtherIndexThrowsThatTheSkeletonIsOutOfBones) {
    auto clip = SyntheticClip(3);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    for (int index : {-1, 20, 21, -2147483647 - 1, 2147483647}) {
        try {
            (void)clip->Item(index);
            ADD_FAILURE() << index << " was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Mr. skeleton is out of bones") << index;
        }
    }
}

TEST(MixamoMotionData, GetCurrentPoseIsTheFramesStoredPoseItself) {
    auto clip = SyntheticClip(4);
    const auto& first = clip->GetCurrentPose(2);
    EXPECT_EQ(&first, &clip->FeatureVectors[2].Pose);
    EXPECT_EQ(&clip->GetCurrentPose(2), &first);
    EXPECT_NE(&clip->GetCurrentPose(1), &first);
    // Four frames have the indices 0 to 3, so 4 is the first one past the end.
    EXPECT_THROW((void)clip->GetCurrentPose(4), std::out_of_range);
}

}  // namespace
}  // namespace QuillfenTest
