// Per-frame input: keys down, held and up, touches ageing across frames, typed text.
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Three frames, each opened by BeginFrame: press, repeat, release. The down edge depends on the
// key having been up before, not on SetKey being called with true.
TEST(EngineCoreInput, KeysGoDownOnceStayHeldAndComeUpOnce) {
    InputState in;
    in.BeginFrame();
    in.SetKey(Key::A, true);
    EXPECT_TRUE(in.GetKeyDown(Key::A));
    EXPECT_TRUE(in.GetKey(Key::A));
    EXPECT_TRUE(in.anyKeyDown());
    in.BeginFrame();
    in.SetKey(Key::A, true);  // a repeat from the device is no new press
    EXPECT_FALSE(in.GetKeyDown(Key::A));
    EXPECT_TRUE(in.GetKey(Key::A));
    EXPECT_FALSE(in.anyKeyDown());
    in.BeginFrame();
    in.SetKey(Key::A, false);
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_FALSE(in.GetKey(Key::A));
}

// Touches are matched by their id, so a second report for id 3 updates the entry and the count
// stays 1. An ended touch is dropped by the next BeginFrame.
TEST(EngineCoreInput, TouchesAgeFromBeganToStationaryAndLeaveAfterEnding) {
    InputState in;
    in.BeginFrame();
    in.SetTouch({3, {10, 20}, {0, 0}, TouchPhase::Began});
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.anyKeyDown());
    in.BeginFrame();
    // The argument is a position in the list, not the touch's id 3.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.SetTouch({3, {15, 20}, {5, 0}, TouchPhase::Moved});
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(15, 20));
    in.BeginFrame();
    in.SetTouch({3, {15, 20}, {0, 0}, TouchPhase::Ended});
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // Two touches more than the limit are offered; the surplus is dropped and the count stops at
    // kMaxTouches.
    for (int i = 0; i < InputState::kMaxTouches + 2; ++i) in.SetTouch({i, {0, 0}, {0, 0}, TouchPhase::Began});
    EXPECT_EQ(in.touchCount(), InputState::kMaxTouches);
}

TEST(EngineCoreInput, TypedTextIsCutBetweenCharacters) {
    InputState in;
    in.BeginFrame();
    in.AddText("ab");
    // Wheel steps within one frame add up: 1 + 2 gives 3.
    in.AddWheel({0, 1});
    in.AddWheel({0, 2});
    EXPECT_EQ(in.inputString(), "ab");
    EXPECT_EQ(in.mouseScrollDelta(), Vector2(0, 3));
    in.BeginFrame();
    EXPECT_EQ(in.inputString(), "");
    // Fills the text to one byte below its limit, so a two-byte character cannot fit; keeping half
    // of it would leave broken UTF-8.
    in.AddText(std::string(InputState::kMaxTextBytes - 1, 'x'));
    in.AddText("\xC3\xA9");  // two bytes, one left: dropped whole
    EXPECT_EQ(in.inputString().size(), static_cast<std::size_t>(InputState::kMaxTextBytes - 1));
}

}  // namespace
