// Drawing a canvas on the real GL driver (SDL's offscreen video driver): a
// radial-fill image, a button with a label and a rich-text line with a word at
// half opacity, checked with pixel probes. The frame is also written to
// $TMPDIR/quillfen_ui_canvas.png for a look.
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/screen_capture.h"
#include "engine/platform/window.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

constexpr int kWidth = 480, kHeight = 270;

Platform::Window& TheWindow() {
    static std::unique_ptr<Platform::Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.pace = false;
        return std::make_unique<Platform::Window>(s);
    }();
    return *window;
}

struct Pixel {
    int r, g, b;
};

struct Screenshot {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    /// The brightest red channel in a screen rectangle.
    int Brightest(Vector2 lo, Vector2 hi) const {
        int best = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) best = std::max(best, At(x, y).r);
        return best;
    }
};

void ExpectNear(Pixel got, Pixel want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

Image& AddImage(World& world, GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    RectTransform& rt = UITest::MakeWidget(world, parent, name, at, size);
    Image& image = rt.gameObject()->AddComponent<Image>();
    image.color = color;
    return image;
}

TEST(UIRenderer, DrawsFillsButtonsAndRichTextOverTheFrame) {
    Platform::Window& window = TheWindow();
    auto world = UITest::MakeWorld(window.width(), window.height());
    ASSERT_EQ(window.width(), kWidth);
    UIRenderer renderer;
    world->AddSystem(renderer);

    Canvas& canvas = UITest::MakeCanvas(*world);
    GameObject& root = *canvas.gameObject();
    AddImage(*world, root, "Background", {0, 0}, {kWidth, kHeight}, {0.1f, 0.1f, 0.15f, 1});

    // A disc sprite filled halfway, clockwise from the bottom: its left half shows.
    Image& gauge = AddImage(*world, root, "Gauge", {40, 40}, {120, 120}, {0.9f, 0.6f, 0.1f, 1});
    gauge.sprite = world->assets().Load<Sprite>("assets/ui/Disc.png");
    gauge.imageType = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillOrigin = FillOrigin::Bottom;
    gauge.SetFillAmount(0.5f);

    Image& buttonImage = AddImage(*world, root, "Button", {220, 60}, {200, 70}, {0.2f, 0.5f, 0.9f, 1});
    buttonImage.gameObject()->AddComponent<Button>();
    RectTransform& label = UITest::MakeWidget(*world, *buttonImage.gameObject(), "Label", {0, 0}, {200, 70});
    Text& labelText = label.gameObject()->AddComponent<Text>();
    labelText.text = "Fortsæt";
    labelText.fontSize = 30;
    labelText.horizontalAlignment = HorizontalAlignment::Center;
    labelText.verticalAlignment = VerticalAlignment::Middle;

    RectTransform& line = UITest::MakeWidget(*world, root, "Line", {20, 190}, {440, 60});
    Text& text = line.gameObject()->AddComponent<Text>();
    text.text = "Half <alpha=#80>faded</color> word";
    text.fontSize = 34;

    window.PollEvents(world->input());
    world->Step(1.0f / 60);
    Screenshot shot;
    Platform::ReadScreen(shot.w, shot.h, shot.rgba);
    ASSERT_EQ(shot.w, kWidth);
    const auto png = std::filesystem::temp_directory_path() / "quillfen_ui_canvas.png";
    Platform::WriteScreenPng(png);
    window.Present(world->time());

    const Pixel background{26, 26, 38};
    ExpectNear(shot.At(5, 5), background, "background");
    ExpectNear(shot.At(70, 100), {230, 153, 26}, "filled half of the gauge");
    ExpectNear(shot.At(130, 100), background, "empty half of the gauge");
    ExpectNear(shot.At(100, 45), background, "outside the disc sprite, in the filled half's rectangle");
    ExpectNear(shot.At(225, 65), {51, 128, 230}, "button");

    // The faded word's glyphs are the ones at half opacity; the brightest pixel
    // inside them is half-way between the background and white.
    ASSERT_EQ(text.glyphs().size(), 13u);
    Vector2 fadedLo{1e9f, 1e9f}, fadedHi{-1e9f, -1e9f}, plainLo = fadedLo, plainHi = fadedHi;
    const Rect r = line.rect();
    const Vector2 origin = Vector2(line.transform().position()) + r.min;
    for (const GlyphQuad& q : text.glyphs()) {
        const bool faded = q.color.a < 0.9f;
        Vector2& lo = faded ? fadedLo : plainLo;
        Vector2& hi = faded ? fadedHi : plainHi;
        lo = glm::min(lo, origin + q.min);
        hi = glm::max(hi, origin + q.max);
    }
    const int half = background.r + (255 - background.r) * 128 / 255;
    EXPECT_NEAR(shot.Brightest(fadedLo, fadedHi), half, 8) << "half-opacity word";
    EXPECT_GE(shot.Brightest(plainLo, plainHi), 250) << "opaque words";
    world->RemoveSystem(renderer);
}

}  // namespace
