/*
 * Calls Vibrate repeatedly, before and after unloading, and expects an empty log, so a machine
 * without a haptic device is treated as normal, not as a fault.
 */
#include "services/utility/haptic_feedback.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

TEST(HapticFeedback, WithoutAHapticDeviceVibrateDoesNothingAndFailsNothing) {
    auto haptics = std::make_shared<Quillfen::Utility::HapticFeedback>();
    Engine::CapturingLogSink log;
    haptics->Vibrate();
    haptics->Vibrate();
    haptics->OnBeforeUnload();
    haptics->Vibrate();  // after unloading it opens again on demand
    haptics->OnBeforeUnload();
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
