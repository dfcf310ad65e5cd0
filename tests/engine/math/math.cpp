// Euler angles (q = Ry * Rx * Rz, degrees 0..360), look rotations and the rest of the rotation helpers.
#include "engine/math/math.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares the angle between the rotations, not their components, because q and -q describe the
// same rotation. The tolerance is 0.05 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(Angle(a, b), 0.0f, 0.05f) << "(" << a.w << " " << a.x << " " << a.y << " " << a.z << ") vs (" << b.w
                                          << " " << b.x << " " << b.y << " " << b.z << ")";
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(EngineCoreMath, EulerAnglesComposeYawThenPitchThenRoll) {
    // Each axis alone turns the basis the left-handed way: yaw 90 takes +z to +x, pitch 90 takes +z to -y.
    ExpectNear(FromEuler({0, 90, 0}) * Vectors::forward, {1, 0, 0});
    ExpectNear(FromEuler({90, 0, 0}) * Vectors::forward, {0, -1, 0});
    ExpectNear(FromEuler({0, 0, 90}) * Vectors::right, {0, 1, 0});
    // Combined: Ry(y) * Rx(x) * Rz(z).
    const Vector3 e{30, 45, 60};
    // The rightmost factor acts first on a vector: roll, then pitch, then yaw.
    ExpectSameRotation(FromEuler(e), AngleAxis(45, Vectors::up) * AngleAxis(30, Vectors::right) * AngleAxis(60, Vectors::forward));
}

TEST(EngineCoreMath, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative angles come back with 360 added (-10 gives 350) and full turns drop out (735 gives
    // 15). The pitches stay within 90 degrees of level, 300 being -60, because a steeper one
    // shares its rotation with a second set of angles and need not come back unchanged.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{80, 270, 5}, {80, 270, 5}},   {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{0, 720 + 15, 0}, {0, 15, 0}},
        {{300, 10, 200}, {300, 10, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        const Vector3 e = ToEuler(FromEuler(c.in));
        ExpectNear(e, c.out, 0.02f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The range is half open, so a full turn has to come out as 0 and not as 360.
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

// At these pitches yaw and roll turn about the same line, so many pairs give one rotation. The
// test therefore compares the rotation and the pitch, and does not expect yaw 40 and roll 25 back.
TEST(EngineCoreMath, EulerAtGimbalLockStillRebuildsTheSameRotation) {
    for (float pitch : {90.0f, 270.0f}) {
        const Quaternion q = FromEuler({pitch, 40, 25});
        ExpectSameRotation(FromEuler(ToEuler(q)), q);
        EXPECT_NEAR(ToEuler(q).x, pitch, 0.05f);
    }
}

TEST(EngineCoreMath, AnyRotationSurvivesTheRoundTrip) {
    // The uneven steps give 10 * 7 * 6 = 420 combinations, most of them away from the right
    // angles.
    for (float a = 0; a < 360; a += 37)
        for (float b = 0; b < 360; b += 53)
            for (float c = 0; c < 360; c += 71) {
                const Quaternion q = AngleAxis(a, {1, 2, 3}) * AngleAxis(b, {-2, 1, 0.5f}) * AngleAxis(c, {0, 1, 0});
                ExpectSameRotation(FromEuler(ToEuler(q)), q);
            }
}

TEST(EngineCoreMath, LookRotationPointsZAlongForwardWithYTowardsUp) {
    const Vector3 forward = glm::normalize(Vector3{1, 2, -3});
    const Quaternion q = LookRotation(forward, Vectors::up);
    ExpectNear(q * Vectors::forward, forward);
    EXPECT_NEAR(glm::dot(q * Vectors::right, Vectors::up), 0.0f, 1e-5f);  // no roll
    // Rules out the upside-down solution, which would pass the roll check above as well.
    EXPECT_GT((q * Vectors::up).y, 0.0f);
    // The length of the direction does not matter, and up may be left out.
    ExpectSameRotation(LookRotation({0, 0, 5}), IdentityRotation());
    ExpectSameRotation(LookRotation({1, 0, 0}), FromEuler({0, 90, 0}));
    // Degenerate inputs: no direction gives the identity; forward along up still looks there.
    ExpectSameRotation(LookRotation({0, 0, 0}), IdentityRotation());
    ExpectNear(LookRotation({0, 3, 0}) * Vectors::forward, {0, 1, 0});
}

TEST(EngineCoreMath, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = IdentityRotation(), to = FromEuler({0, 90, 0});
    EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30.0f, 0.05f);
    // The target is 90 degrees away, so a step of 120 stops there instead of turning past it.
    ExpectSameRotation(RotateTowards(from, to, 120), to);
    EXPECT_NEAR(Angle(from, to), 90.0f, 0.01f);
    EXPECT_NEAR(AngleBetween({1, 0, 0}, {0, 0, 2}), 90.0f, 1e-4f);
    // A zero vector has no direction; the result is 0, not NaN.
    EXPECT_EQ(AngleBetween({0, 0, 0}, {0, 0, 2}), 0.0f);
    // The factor is clamped to 1, so 1.5 gives the end point and not {3, 6, 9}.
    ExpectNear(Lerp(Vector3{0, 0, 0}, Vector3{2, 4, 6}, 1.5f), {2, 4, 6});
}

}  // namespace
