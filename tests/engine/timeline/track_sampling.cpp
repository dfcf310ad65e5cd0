/*
 * Checks the two lookups that turn a time into a track's value: blending between keys, and telling
 * whether a time lies inside a span. The times are chosen around the edges.
 */
#include "engine/timeline/track_sampling.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct SampleCase {
    float seconds;
    Vector3 position;
    float yawDegrees;
    float fieldOfView;
};

TEST(TrackSampling, KeysHoldAtTheEndsAndBlendBetween) {
    const std::vector<TransformKey> keys{{1, {0, 0, 0}, FromEuler({0, 0, 0}), 60},
                                         {3, {4, 2, 0}, FromEuler({0, 90, 0}), 40},
                                         {4, {4, 2, 8}, FromEuler({0, 90, 0}), 40}};
    // At 2.5 s three quarters of the way from 1 to 3 has passed: x is 3, y 1.5, the yaw 67.5 and
    // the field of view 45. Times 0 and 9 lie outside the keys and take the nearest one.
    for (const SampleCase& c : {SampleCase{0, {0, 0, 0}, 0, 60}, SampleCase{1, {0, 0, 0}, 0, 60},
                                SampleCase{2, {2, 1, 0}, 45, 50}, SampleCase{2.5f, {3, 1.5f, 0}, 67.5f, 45},
                                SampleCase{3, {4, 2, 0}, 90, 40}, SampleCase{3.25f, {4, 2, 2}, 90, 40},
                                SampleCase{9, {4, 2, 8}, 90, 40}}) {
        const TransformKey pose = SampleKeys(keys, c.seconds);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pose.position[i], c.position[i], 1e-5f) << "at " << c.seconds;
        EXPECT_NEAR(Angle(pose.rotation, FromEuler({0, c.yawDegrees, 0})), 0, 0.05f) << "at " << c.seconds;
        EXPECT_NEAR(pose.fieldOfView, c.fieldOfView, 1e-4f) << "at " << c.seconds;
    }
}

TEST(TrackSampling, SpansHoldTheirStartButNotTheirEnd) {
    const std::vector<ActiveSpan> spans{{1, 2}, {3, 4}};
    // 2 and 4 give false because a span leaves out its end, so one that began right there would
    // share no moment with it.
    for (const auto& [seconds, inside] : std::vector<std::pair<float, bool>>{
             {0, false}, {1, true}, {1.5f, true}, {2, false}, {2.5f, false}, {3, true}, {4, false}})
        EXPECT_EQ(InsideSpans(spans, seconds), inside) << "at " << seconds;
}

}  // namespace
}  // namespace Engine
