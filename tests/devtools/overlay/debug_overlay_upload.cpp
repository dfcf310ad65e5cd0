// The overlay's GPU side, on the offscreen GL driver.
#include <gtest/gtest.h>

#include "devtools/overlay/debug_overlay.h"
#include "engine/platform/window.h"
#include "engine/render/gpu.h"
#include "tests/devtools/overlay_fixture.h"

namespace {

/// The window comes first: the GL context must outlive the overlay's buffers.
class OverlayUploadTest : public ::testing::Test {
protected:
    Engine::Platform::Window window{Engine::Platform::WindowSettings{.title = "overlay test", .vsync = false}};
    OverlayFixture fixture;
    DebugOverlay& overlay = fixture.overlay;
};

TEST_F(OverlayUploadTest, BuffersAreRecreatedOnlyWhenTheStagingGrew) {
    overlay.AddQuad(0, 0, 1, 1, 'A', {1, 1, 1, 1});
    // The late update moves the staged entries into the GPU buffers, notes how many to draw and
    // then empties the staging.
    overlay.TickLateUpdate();
    ASSERT_NE(overlay.quadBuffer(), nullptr);
    // The buffer is sized by the staging capacity, not by the single quad in use.
    EXPECT_EQ(overlay.quadBuffer()->count(), 128);
    EXPECT_EQ(overlay.quadBuffer()->stride(), 48);
    EXPECT_EQ(overlay.lineBuffer()->stride(), 32);
    EXPECT_EQ(overlay.quadsToDraw(), 1);
    EXPECT_TRUE(overlay.quads().empty());  // cleared for the next frame
    overlay.Render();

    // One more than 128 grows the staging to 256, so the next update has to replace the buffer.
    for (int i = 0; i < 129; ++i) overlay.AddQuad(0, 0, 1, 1, 0, {1, 1, 1, 1});
    DebugOverlay::SetOrigin(3, 4);
    overlay.TickLateUpdate();
    const Engine::Gpu::StructuredBuffer* grown = overlay.quadBuffer();
    EXPECT_EQ(grown->count(), 256);
    EXPECT_EQ(overlay.quadsToDraw(), 129);
    // The late update also resets the origin, so an offset set in one frame does not shift the
    // next.
    EXPECT_EQ(overlay.origin(), Engine::Vector2(0, 0));
    const unsigned handle = grown->handle();

    for (int frame = 0; frame < 3; ++frame) {
        // 200 quads fit into 256, so no update in this loop may create a buffer. The GL handle is
        // compared as well as the pointer, since a new buffer could reuse the old address.
        for (int i = 0; i < 200; ++i) overlay.AddQuad(0, 0, 1, 1, 0, {1, 1, 1, 1});
        overlay.TickLateUpdate();
        overlay.Render();
    }
    EXPECT_EQ(overlay.quadBuffer(), grown);
    EXPECT_EQ(overlay.quadBuffer()->handle(), handle);
    // Lines never exceeded their first capacity, and growing the quads leaves their buffer alone.
    EXPECT_EQ(overlay.lineBuffer()->count(), 128);

    // Releases the buffers while the window and its GL context still exist.
    overlay.Shutdown();
    EXPECT_EQ(overlay.quadBuffer(), nullptr);
    EXPECT_EQ(overlay.lineBuffer(), nullptr);
}

}  // namespace
