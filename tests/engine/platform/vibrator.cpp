// The vibration motor with no haptic device attached (as on this machine).
#include "engine/platform/vibrator.h"

#include <gtest/gtest.h>

namespace {

TEST(Vibrator, WithoutADeviceRumblesNothingAndStaysUsable) {
    Engine::Platform::Vibrator vibrator;
    EXPECT_FALSE(vibrator.Rumble(0.75f, 400));
    EXPECT_FALSE(vibrator.Rumble(1.0f, 10));  // a second try opens nothing twice and fails the same way
}

}  // namespace
