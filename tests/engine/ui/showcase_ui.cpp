// The interface of content/scenes/Showcase.scene over the rendered 3D frame:
// the radial gauge's filled and empty halves and the caption's half-opacity
// word, each probed against the same frame drawn without that widget; the
// Continue button puts the interface away so the scene is seen whole.
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;
using UITest::Rgb;

namespace {

class ShowcaseInterface : public ::testing::Test {
protected:
    // The world takes the window's size, so layout positions are pixels in the picture read back.
    // Both renderers are in place before the scene loads.
    void SetUp() override {
        UITest::GlWindow();
        world = UITest::MakeWorld(UITest::GlWindow().width(), UITest::GlWindow().height());
        scene = std::make_unique<RenderSystem>();
        ui = std::make_unique<UIRenderer>();
        world->AddSystem(*scene);
        world->AddSystem(*ui);
        world->LoadScene("Showcase");
    }
    // Members are destroyed in reverse order of declaration. Left to that, both renderers would be
    // gone before the world and the assets it holds.
    void TearDown() override { world.reset(); }  // assets hold GL objects: before the systems go

    // The picture is read before the frame is presented, because the back buffer's contents are
    // not defined after a swap.
    UITest::ScreenImage Frame() {
        UITest::GlWindow().PollEvents(world->input());
        world->Step(1.0f / 60);
        UITest::ScreenImage shot = UITest::ScreenImage::Read();
        UITest::GlWindow().Present(world->time());
        return shot;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> scene;
    std::unique_ptr<UIRenderer> ui;
};

TEST_F(ShowcaseInterface, GaugeHalvesAndHalfOpacityWord) {
    GameObject* ring = world->Find("Ring Fill");
    GameObject* caption = world->Find("Caption");
    ASSERT_TRUE(ring && caption);
    Image& fill = *ring->FindComponent<Image>();
    ASSERT_EQ(fill.imageType, ImageType::Filled);
    ASSERT_EQ(fill.fillAmount(), 0.5f);

    Frame();
    // The first frame is thrown away and the second one kept, here and for the comparison picture
    // below.
    const UITest::ScreenImage with = Frame();
    const auto c = ring->FindComponent<LayoutBox>()->WorldCorners();
    const Vector2 lo{c[0].x, c[0].y}, size = Vector2{c[2].x, c[2].y} - lo;
    // A quarter and three quarters of the way across at mid-height, so for a box 100 pixels wide
    // the probes are at 25 and 75, one in each half.
    const Vector2 filledAt = lo + size * Vector2{0.25f, 0.5f}, emptyAt = lo + size * Vector2{0.75f, 0.5f};

    // Where the caption's faded word is drawn, and its brightest pixel.
    Text& text = *caption->FindComponent<Text>();
    const Vector2 origin = Vector2(caption->FindComponent<LayoutBox>()->WorldCorners()[0]);
    const float s = world->FindFirst<Canvas>()->scale();
    // The bounds start inside out, so the first glyph of each kind sets both ends.
    Vector2 fadedLo{1e9f, 1e9f}, fadedHi{-1e9f, -1e9f}, plainLo = fadedLo, plainHi = fadedHi;
    int faded = 0;
    for (const GlyphQuad& q : text.glyphs()) {
        // Alpha alone sorts the glyphs into faded and opaque. Their quads are in units from the
        // box's bottom left corner, so they are scaled before the corner's pixel position is
        // added.
        const bool isFaded = q.color.a < 0.9f;
        faded += isFaded;
        Vector2& a = isFaded ? fadedLo : plainLo;
        Vector2& b = isFaded ? fadedHi : plainHi;
        a = glm::min(a, origin + q.min * s);
        b = glm::max(b, origin + q.max * s);
    }
    // This also guards the search below: with no faded glyph the bounds would still be inside out.
    ASSERT_EQ(faded, 7) << "\"quietly\" is the faded word";
    Vector2 brightest;
    // Glyph edges are only partly covered, so their colour says little about opacity. The
    // brightest pixel is taken as fully covered, and its position is kept to look at the same spot
    // without the text.
    const Rgb word = with.Brightest(fadedLo, fadedHi, &brightest);
    EXPECT_GE(with.Brightest(plainLo, plainHi).r, 250) << "opaque words are white";

    // The same frame without the fill and without the caption.
    fill.SetEnabled(false);
    // Both widgets are switched off for one comparison frame, which then shows what lies under
    // each of them.
    text.SetEnabled(false);
    Frame();
    const UITest::ScreenImage without = Frame();

    const Rgb filled = with.At(filledAt), empty = with.At(emptyAt);
    const Color tint = fill.color;
    EXPECT_NEAR(filled.r, tint.r * 255, 3) << "the filled half shows the fill colour";
    EXPECT_NEAR(filled.g, tint.g * 255, 3);
    EXPECT_NEAR(filled.b, tint.b * 255, 3);
    const Rgb emptyWithout = without.At(emptyAt), filledWithout = without.At(filledAt);
    EXPECT_NEAR(empty.r, emptyWithout.r, 2) << "the empty half shows what lies below";
    EXPECT_NEAR(empty.g, emptyWithout.g, 2);
    EXPECT_NEAR(empty.b, emptyWithout.b, 2);
    // The match with the fill colour would prove nothing if the background looked the same, so red
    // and blue together must change by more than 60.
    EXPECT_GT(std::abs(filledWithout.r - filled.r) + std::abs(filledWithout.b - filled.b), 60);

    // Coverage is full at the word's brightest pixel: white at 128/255 over what lies below.
    const Rgb below = without.At(brightest);
    // Integer blend of white at 128/255 over a channel. For 55 below it gives 55 + 200 * 128 / 255
    // = 155, and for 255 it stays 255.
    auto half = [](int under) { return under + (255 - under) * 128 / 255; };
    EXPECT_NEAR(word.r, half(below.r), 6) << "half-opacity word";
    EXPECT_NEAR(word.g, half(below.g), 6);
    EXPECT_NEAR(word.b, half(below.b), 6);
}

TEST_F(ShowcaseInterface, ContinuePutsTheInterfaceAway) {
    GameObject* button = world->Find("Button");
    GameObject* canvas = world->Find("Canvas");
    ASSERT_TRUE(button && canvas);
    PointerRouter events;
    world->AddSystem(events);
    // One frame has to run before the corners are read, so that the button has been laid out.
    Frame();
    const auto c = button->FindComponent<LayoutBox>()->WorldCorners();
    const Vector2 centre = (Vector2{c[0].x, c[0].y} + Vector2{c[2].x, c[2].y}) * 0.5f;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        // The touch is written straight into the input and the world stepped directly, because
        // Frame would first poll the window's own events into the same input.
        world->input().BeginFrame();
        world->input().SetTouch({0, centre, {0, 0}, phase});
        world->Step(1.0f / 60);
    }
    EXPECT_FALSE(canvas->switchedOn());
    // The router is local to this test while the world belongs to the fixture and outlives it, so
    // it must be taken out here.
    world->RemoveSystem(events);
}

}  // namespace
