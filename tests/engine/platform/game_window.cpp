/*
 * Runs a headless game window for three frames and checks that drawing is switched on only for the
 * frame whose screenshot was requested. Each frame polls input, steps the world and ends the
 * frame, between one Attach and one Detach that add and remove the render system.
 */
#include "engine/platform/game_window.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"

namespace Engine::Platform {
namespace {

TEST(GameWindow, HeadlessRunsDrawOnlyTheFramesTheyKeep) {
    auto dir = std::filesystem::temp_directory_path() / "quillfen_game_window_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TypeRegistry types;
    RegisterRenderTypes(types);
    GameWindow game({true, true, {{2, dir / "second.png"}}});
    World world(types, dir);
    game.Attach(world);
    EXPECT_EQ(world.GetSystem<RenderSystem>(), &game.renderSystem());
    // Indexed by frame number from 1, so slot 0 stays spare.
    bool drawn[4] = {};
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(game.PollInput(world.input()));
        // Read before the step, which is when the setting matters.
        drawn[frame] = game.renderSystem().drawEnabled;
        world.Step(0.02f);
        game.EndFrame(world);
    }
    EXPECT_FALSE(drawn[1]);
    EXPECT_TRUE(drawn[2]);
    EXPECT_FALSE(drawn[3]);
    EXPECT_TRUE(std::filesystem::exists(dir / "second.png"));
    game.Detach(world);
    EXPECT_EQ(world.GetSystem<RenderSystem>(), nullptr);
}

}  // namespace
}  // namespace Engine::Platform
