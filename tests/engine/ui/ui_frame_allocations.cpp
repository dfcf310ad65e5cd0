// Steady-state interface frames (layout, pointer following, triangles) make no
// heap allocations once buffers have grown.
#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// The first 60 frames, one Began and 59 Moved, let the buffers grow; the 540 after them are
// counted and must allocate nothing.
TEST(UIFrameAllocations, SteadyFramesAllocateNothing) {
    auto world = UITest::MakeWorld(800, 600);
    PointerRouter events;
    world->AddSystem(events);
    Canvas& canvas = UITest::MakeCanvas(*world);
    for (int i = 0; i < 8; ++i) {
        LayoutBox& slot = UITest::MakeWidget(*world, *canvas.entity(), "Slot", {10.0f + 60.0f * static_cast<float>(i), 10}, {50, 50});
        Image& image = slot.entity()->AddComponent<Image>();
        image.imageType = ImageType::Filled;
        image.SetFillAmount(0.3f);
        slot.entity()->AddComponent<Button>();
        LayoutBox& label = UITest::MakeWidget(*world, *slot.entity(), "Count", {0, 0}, {50, 20});
        label.entity()->AddComponent<Text>().text = "<alpha=#80>" + std::to_string(i) + "</color> x";
    }
    // Kept outside the lambda so that one mesh is cleared and refilled each frame, instead of a
    // new one growing its buffers again.
    UIMesh mesh;
    auto frame = [&](int i, TouchPhase phase) {
        // x runs from 20 to 419 and jumps back to 20 at frame 400. At y = 30 the touch crosses the
        // first seven slots, the seventh spanning 370 to 420, and the gaps between them.
        UITest::Touch(*world, 0, {20.0f + static_cast<float>(i % 400), 30}, phase);
        world->Step(1.0f / 60);
        mesh.Clear();
        BuildCanvasMesh(canvas, mesh);
    };
    frame(0, TouchPhase::Began);
    for (int i = 1; i < 60; ++i) frame(i, TouchPhase::Moved);
    AllocationCounter counter;
    for (int i = 60; i < 600; ++i) frame(i, TouchPhase::Moved);
    EXPECT_EQ(counter.Count(), 0u);
    // The router is declared after the world and so is destroyed before it; it is taken out while
    // both still exist.
    world->RemoveSystem(events);
}

}  // namespace
