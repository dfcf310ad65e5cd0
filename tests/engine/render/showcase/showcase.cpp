// Renders content/scenes/Showcase.scene headless and probes the picture: the
// sky, ground in a shadow and in the sun, the point light's glow. The picture
// is written to showcase.png in the working folder (docs/ keeps a copy).
#include <cstdlib>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/register_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"

namespace Engine {
namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class Showcase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings s;
        s.width = 1280;
        s.height = 720;
        s.pace = false;
        window = new Platform::Window(s);
        types = new TypeRegistry();
        RegisterRenderTypes(*types);
        RegisterUITypes(*types);
    }
    static void TearDownTestSuite() {
        delete types;
        delete window;
    }
    void SetUp() override {
        world = std::make_unique<World>(*types, std::filesystem::path(QF_SOURCE_DIR) / "content");
        RegisterRenderLoaders(world->assets());
        RegisterUILoaders(world->assets());
        scene = std::make_unique<RenderSystem>();
        ui = std::make_unique<UI::UIRenderer>();
        world->AddSystem(*scene);
        world->AddSystem(*ui);
        world->LoadScene("Showcase");
    }
    void TearDown() override {
        world.reset();  // assets hold GL objects: before the systems and the window go
    }

    // Runs a frame and keeps its picture for Pixel.
    void Frame() {
        window->PollEvents(world->input());
        world->Step(1.0f / 60);
        Platform::ReadScreen(w, h, pixels);
    }
    Rgb Pixel(Vector2 p) {
        auto x = static_cast<std::size_t>(p.x), y = static_cast<std::size_t>(p.y);
        const std::uint8_t* q = &pixels[(y * static_cast<std::size_t>(w) + x) * 4];
        return {q[0], q[1], q[2]};
    }
    Rgb At(Vector3 world) {
        return Pixel(Vector2(Camera::Main(*this->world)->ToScreen(world)));
    }
    // Where the sun's ray through `point` meets the ground (y = 0).
    Vector3 ShadowOf(Vector3 point) {
        Light* sun = world->Find("Sun")->FindComponent<Light>();
        Vector3 d = sun->placement().forward();
        return point + d * (point.y / -d.y);
    }

    static Platform::Window* window;
    static TypeRegistry* types;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> scene;
    std::unique_ptr<UI::UIRenderer> ui;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
};

Platform::Window* Showcase::window = nullptr;
TypeRegistry* Showcase::types = nullptr;

TEST_F(Showcase, SkyShadowsAndLightLookRight) {
    Frame();
    Frame();
    Platform::WriteScreenshot("showcase.png");
    ASSERT_NE(Camera::Main(*world), nullptr);

    // Sky above the horizon, away from the interface: a clear blue.
    Rgb sky = Pixel({Screen::width() * 0.8f, Screen::height() * 0.8f});
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(sky.b, 150);

    // The shadow of the crate's top (towards its left back corner, where the
    // shadow is clear of the crate as seen, and a filter's width inside the
    // shadow's edges) against grass in the sun beside it.
    Vector3 crateTop = world->Find("Crate")->placement().ToWorld({-0.3f, 0.5f, 0.3f});
    Vector3 shadowed = ShadowOf(crateTop);
    Vector3 lit = shadowed + Vector3(-2, 0, 0);
    Rgb inShadow = At(shadowed), inSun = At(lit);
    EXPECT_GT(inSun.sum(), inShadow.sum() + 60) << "sun " << inSun.sum() << ", shadow " << inShadow.sum();
    EXPECT_GT(inSun.g, inSun.b + 20);  // grass is green
    EXPECT_GT(inShadow.g, inShadow.b);

    // The warm fire light reddens the ground around it.
    GameObject* fire = world->Find("Fire Light");
    Vector3 nearFire = fire->placement().position() + Vector3(0.9f, -fire->placement().position().y, -0.5f);
    Rgb withFire = At(nearFire);
    fire->FindComponent<Light>()->SetEnabled(false);
    Frame();
    Rgb withoutFire = At(nearFire);
    EXPECT_GT(withFire.r, withoutFire.r + 25);
    EXPECT_GT(withFire.r - withoutFire.r, withFire.b - withoutFire.b + 15);
}

// The interface over the scene: the radial fill's filled and empty halves and
// the caption's half-opacity word.
TEST_F(Showcase, InterfaceDrawsOverTheScene) {
    Frame();
    auto corners = world->Find("Ring Fill")->FindComponent<UI::LayoutBox>()->WorldCorners();
    Vector2 min(corners[0]), max(corners[2]);
    Vector2 centre = (min + max) * 0.5f, quarter = (max - min) * 0.25f;
    // Half filled clockwise from the bottom: the left half is yellow, the right
    // half shows the dark ring behind it.
    Rgb filled = Pixel(centre - Vector2(quarter.x, 0));
    Rgb empty = Pixel(centre + Vector2(quarter.x, 0));
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.b, 130);
    EXPECT_LT(empty.r, 120);
    EXPECT_LT(empty.sum(), filled.sum() - 200);

    // The brightest pixel of a glyph: full-opacity white against half-opacity white over the sky.
    GameObject* caption = world->Find("Caption");
    UI::Text* text = caption->FindComponent<UI::Text>();
    auto box = caption->FindComponent<UI::LayoutBox>()->WorldCorners();
    float scale = world->FindFirst<UI::Canvas>()->scale();
    auto brightest = [&](const UI::GlyphQuad& q) {
        int best = 0;
        for (float y = q.min.y; y <= q.max.y; y += 0.5f)
            for (float x = q.min.x; x <= q.max.x; x += 0.5f)
                best = std::max(best, Pixel(Vector2(box[0]) + Vector2(x, y) * scale).r);
        return best;
    };
    const UI::GlyphQuad* opaque = nullptr;
    const UI::GlyphQuad* faint = nullptr;
    for (const UI::GlyphQuad& q : text->glyphs()) {
        if (!opaque && q.color.a > 0.99f) opaque = &q;
        if (!faint && std::abs(q.color.a - 128.0f / 255) < 0.01f) faint = &q;
    }
    ASSERT_TRUE(opaque && faint);
    int full = brightest(*opaque), half = brightest(*faint);
    EXPECT_GT(full, 245);
    EXPECT_LT(half, 215);
    EXPECT_GT(half, 150);
}

TEST_F(Showcase, NightSkySwitchesAtRunTime) {
    Frame();
    Vector2 up{Screen::width() * 0.8f, Screen::height() * 0.8f};
    int day = Pixel(up).sum();
    auto* settings = world->FindFirst<RenderSettings>();
    ASSERT_NE(settings, nullptr);
    settings->SetSky(world->assets().Load<SkyMaterial>("assets/showcase/NightSky.asset"));
    Frame();
    EXPECT_LT(Pixel(up).sum(), day / 2);
}

}  // namespace
}  // namespace Engine
