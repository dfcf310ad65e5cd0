/*
 * Runs the motion command on a world with two animators and checks both the text it returns and
 * the ShowSkeleton and ShowRotations flags it leaves behind. The calls build on each other's
 * flags, so their order matters.
 */
#include "animation/console/motion_command.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "animation/mo_ma_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::MotionMatching::MoMaAnimator;

TEST(MotionCommand, ShowmotionSwitchesTheDebugViewsOfOneCharacterOrOfAll) {
    Engine::World world(QuillfenTest::GameTypes(), std::filesystem::path());
    MoMaAnimator& mother = world.CreateGameObject("PlayerController").AddComponent<MoMaAnimator>();
    MoMaAnimator& child = world.CreateGameObject("Child").AddComponent<MoMaAnimator>();
    EXPECT_EQ(RunMotionCommand(world, {"Child"}), "Child: motion views on\n");
    EXPECT_TRUE(child.ShowSkeleton && child.ShowRotations);
    EXPECT_FALSE(mother.ShowSkeleton || mother.ShowRotations);
    RunMotionCommand(world, {"Child"});
    EXPECT_FALSE(child.ShowSkeleton || child.ShowRotations);
    // Without a name the command addresses both characters. The call above put the child's views
    // off again, so both start from off here.
    RunMotionCommand(world, {});
    EXPECT_TRUE(child.ShowSkeleton && mother.ShowSkeleton && mother.ShowRotations);
    EXPECT_EQ(RunMotionCommand(world, {"Nobody"}), "No animated character is named 'Nobody'\n");  // nothing changes
    EXPECT_TRUE(child.ShowSkeleton && mother.ShowSkeleton);
}

}  // namespace
