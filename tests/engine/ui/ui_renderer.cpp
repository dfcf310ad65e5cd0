// Drawing a canvas on the real GL driver (SDL's offscreen video driver): a
// radial-fill image, a button with a label and a rich-text line with a word at
// half opacity, laid out for 480 x 270 and drawn scaled to the 1280 x 720
// screen, checked with pixel probes. The frame is also written to
// $TMPDIR/quillfen_ui_canvas.png for a look (docs/ui-canvas.png is a copy).
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/screen_capture.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;
using UITest::Rgb;

namespace {

void ExpectNear(Rgb got, Rgb want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

Image& AddImage(World& world, GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    LayoutBox& rt = UITest::MakeWidget(world, parent, name, at, size);
    Image& image = rt.entity()->AddComponent<Image>();
    image.color = color;
    return image;
}

TEST(UIRenderer, DrawsFillsButtonsAndRichTextOverTheFrame) {
    Platform::Window& window = UITest::GlWindow();
    auto world = UITest::MakeWorld(window.width(), window.height());
    UIRenderer renderer;
    world->AddSystem(renderer);

    Canvas& canvas = UITest::MakeCanvas(*world);
    canvas.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {480, 270};
    GameObject& root = *canvas.entity();
    LayoutBox& back = UITest::MakeWidget(*world, root, "Background", {0, 0}, {0, 0});
    back.anchorHigh = {1, 1};
    back.entity()->AddComponent<Image>().color = {0.1f, 0.1f, 0.15f, 1};

    // A disc sprite filled halfway, clockwise from the bottom: its left half shows.
    Image& gauge = AddImage(*world, root, "Gauge", {40, 40}, {120, 120}, {0.9f, 0.6f, 0.1f, 1});
    gauge.sprite = world->assets().Load<Sprite>("assets/ui/Disc.png");
    gauge.imageType = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillOrigin = FillOrigin::Bottom;
    gauge.SetFillAmount(0.5f);

    Image& buttonImage = AddImage(*world, root, "Button", {220, 60}, {200, 70}, {0.2f, 0.5f, 0.9f, 1});
    buttonImage.entity()->AddComponent<Button>();
    LayoutBox& label = UITest::MakeWidget(*world, *buttonImage.entity(), "Label", {0, 0}, {200, 70});
    Text& labelText = label.entity()->AddComponent<Text>();
    labelText.text = "Fortsæt";
    labelText.fontSize = 30;
    labelText.horizontalAlignment = HorizontalAlignment::Center;
    labelText.verticalAlignment = VerticalAlignment::Middle;

    LayoutBox& line = UITest::MakeWidget(*world, root, "Line", {20, 190}, {440, 60});
    Text& text = line.entity()->AddComponent<Text>();
    text.text = "Half <alpha=#80>faded</color> word";
    text.fontSize = 34;

    window.PollEvents(world->input());
    world->Step(1.0f / 60);
    const UITest::ScreenImage shot = UITest::ScreenImage::Read();
    Platform::WriteScreenshot(std::filesystem::temp_directory_path() / "quillfen_ui_canvas.png");
    window.Present(world->time());

    const float s = canvas.scale();
    ASSERT_NEAR(s, 1280.0f / 480, 1e-4f);
    auto at = [&](float x, float y) { return shot.At(Vector2{x, y} * s); };
    const Rgb background{26, 26, 38};
    ExpectNear(at(2, 2), background, "background");
    ExpectNear(at(70, 100), {230, 153, 26}, "filled half of the gauge");
    ExpectNear(at(130, 100), background, "empty half of the gauge");
    ExpectNear(at(45, 45), background, "outside the disc sprite, in the filled half's rectangle");
    ExpectNear(at(225, 65), {51, 128, 230}, "button");

    // The faded word's glyphs are the ones at half opacity; the brightest pixel
    // inside them is half-way between the background and white.
    ASSERT_EQ(text.glyphs().size(), 13u);
    Vector2 fadedLo{1e9f, 1e9f}, fadedHi{-1e9f, -1e9f}, plainLo = fadedLo, plainHi = fadedHi;
    const Vector2 origin = Vector2(line.WorldCorners()[0]);
    for (const GlyphQuad& q : text.glyphs()) {
        const bool faded = q.color.a < 0.9f;
        Vector2& lo = faded ? fadedLo : plainLo;
        Vector2& hi = faded ? fadedHi : plainHi;
        lo = glm::min(lo, origin + q.min * s);
        hi = glm::max(hi, origin + q.max * s);
    }
    const int half = background.r + (255 - background.r) * 128 / 255;
    EXPECT_NEAR(shot.Brightest(fadedLo, fadedHi).r, half, 6) << "half-opacity word";
    EXPECT_GE(shot.Brightest(plainLo, plainHi).r, 250) << "opaque words";
    world->RemoveSystem(renderer);
}

TEST(UIRenderer, OnlyLaysTheCanvasesOutWhileTheSceneDrawsNothing) {
    Platform::Window& window = UITest::GlWindow();
    auto world = UITest::MakeWorld(window.width(), window.height());
    RenderSystem scene;
    UIRenderer renderer;
    world->AddSystem(scene);
    world->AddSystem(renderer);
    Canvas& canvas = UITest::MakeCanvas(*world);
    LayoutBox& cover = UITest::MakeWidget(*world, *canvas.entity(), "Cover", {0, 0}, {0, 0});
    cover.anchorHigh = {1, 1};
    cover.entity()->AddComponent<Image>().color = {1, 0, 1, 1};
    const Vector2 middle{window.width() / 2.0f, window.height() / 2.0f};

    scene.drawEnabled = false;
    const UITest::ScreenImage before = UITest::ScreenImage::Read();
    world->Step(1.0f / 60);
    EXPECT_EQ(UITest::ScreenImage::Read().rgba, before.rgba) << "nothing drawn";
    EXPECT_EQ(cover.placedRect().size, Vector2(window.width(), window.height())) << "laid out all the same";

    scene.drawEnabled = true;
    world->Step(1.0f / 60);
    ExpectNear(UITest::ScreenImage::Read().At(middle), {255, 0, 255}, "the cover, once drawing is back");
    world->RemoveSystem(renderer);
    world->RemoveSystem(scene);
}

TEST(UIRenderer, ASpritesEdgeOnAPixelCentreStaysClear) {
    // A radial fill whose left edge falls exactly on pixel centres (x = 100.5), as the HUD's rings do
    // at some screen sizes: the rounding of the fan's corner below 0 must not draw the column in flat colour.
    Platform::Window& window = UITest::GlWindow();
    auto world = UITest::MakeWorld(window.width(), window.height());
    UIRenderer renderer;
    world->AddSystem(renderer);
    Canvas& canvas = UITest::MakeCanvas(*world);
    GameObject& root = *canvas.entity();
    LayoutBox& back = UITest::MakeWidget(*world, root, "Background", {0, 0}, {0, 0});
    back.anchorHigh = {1, 1};
    back.entity()->AddComponent<Image>().color = {0, 0, 0, 1};
    Image& ring = AddImage(*world, root, "Ring", {100.5f, 100}, {60, 60}, {1, 1, 1, 1});
    ring.sprite = world->assets().Load<Sprite>("assets/ui/Disc.png");
    ring.imageType = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    ring.SetFillAmount(0.99f);

    window.PollEvents(world->input());
    world->Step(1.0f / 60);
    const UITest::ScreenImage shot = UITest::ScreenImage::Read();
    window.Present(world->time());
    for (float y : {102.5f, 110.5f, 150.5f, 157.5f}) ExpectNear(shot.At({100.5f, y}), {0, 0, 0}, "the disc's clear corner");
    EXPECT_GT(shot.At({130.5f, 130.5f}).r, 200) << "the disc itself is drawn";
}

}  // namespace
