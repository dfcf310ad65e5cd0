// Without a window (headless runs) the tools run and collect, and draw nothing.
#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/host/boot_sequence.h"
#include "devtools/host/register_types.h"
#include "devtools/overlay/debug_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/gpu.h"

namespace {

TEST(DevtoolsHeadless, FramesRunWithoutAGlContext) {
    // The rest proves something only without a context, so the test stops here if one exists.
    ASSERT_FALSE(Engine::Gpu::HasContext());
    Engine::TypeRegistry registry;
    RegisterDevtoolsTypes(registry);
    Engine::World world(registry, QF_SOURCE_DIR "/content");
    // The overlay looks this name up in its Init, which raises a ContentError when the resource is
    // missing.
    world.assets().AddResource("DebugOverlayResources", "assets/devtools/DebugOverlayResources.asset");
    BootSequence& boot = world.CreateGameObject("Boot").AddComponent<BootSequence>();

    world.input().BeginFrame();
    world.input().SetKey(Engine::Key::F12, true);
    world.Step(1.0f / 60.0f);
    for (int i = 0; i < 30; ++i) {
        world.input().BeginFrame();
        // Written before the step, so every frame has new text to handle although none of it can
        // be drawn.
        Game::console().Write("line {0}\n", i);
        world.Step(1.0f / 60.0f);
    }
    const DebugOverlay& overlay = *boot.m_Game->debugOverlay();
    // Without a context no buffer is created, and the draw count stays at 0 even with the console
    // open.
    EXPECT_EQ(overlay.quadBuffer(), nullptr);
    EXPECT_EQ(overlay.quadsToDraw(), 0);
    EXPECT_TRUE(overlay.quads().empty());  // still cleared every frame
    EXPECT_EQ(Game::console().LineText(Game::console().lastLine() - 1), "line 29");
}

}  // namespace
