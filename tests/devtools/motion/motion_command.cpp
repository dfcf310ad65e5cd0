/*
 * Runs the `showmotion` console command against two characters in one world and checks the debug
 * flags it flips for one name, for no name and for an unknown name.
 */
#include "devtools/motion/motion_command.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "devtools/console/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::MotionMatching::MoMaAnimator;

TEST(MotionCommand, ShowmotionSwitchesTheDebugViewsOfOneCharacterOrOfAll) {
    Engine::World world(QuillfenTest::GameTypes(), std::filesystem::path());
    MoMaAnimator& mother = world.CreateGameObject("PlayerController").AddComponent<MoMaAnimator>();
    MoMaAnimator& child = world.CreateGameObject("Child").AddComponent<MoMaAnimator>();
    Console console;
    AddMotionCommand(console, world);
    console.ExecuteCommand("showmotion Child");
    EXPECT_TRUE(child.ShowSkeleton && child.ShowRotations);
    EXPECT_FALSE(mother.ShowSkeleton || mother.ShowRotations);
    // Repeating the command clears both flags again: for a named character it is a toggle, not a
    // switch that only turns on.
    console.ExecuteCommand("showmotion Child");
    EXPECT_FALSE(child.ShowSkeleton || child.ShowRotations);
    // Both characters are off by now, so the bare command must also reach the mother, whom no
    // earlier command touched.
    console.ExecuteCommand("showmotion");
    EXPECT_TRUE(child.ShowSkeleton && mother.ShowSkeleton && mother.ShowRotations);
    console.ExecuteCommand("showmotion Nobody");  // reported, nothing changes
    EXPECT_TRUE(child.ShowSkeleton && mother.ShowSkeleton);
}

}  // namespace
