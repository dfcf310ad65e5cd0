// itemicons [--content DIR] [--size PIXELS]
//
// Renders every kind of the master item list (assets/game/Items.asset) from
// its world model, through the engine's own renderer on SDL's offscreen
// driver, and writes the kind's UIImage (a PNG with transparency). Each model
// is drawn twice, over black and over white; the difference between the two
// pictures gives each pixel's coverage, so the icon keeps the model's soft
// edges and no background. The picture is drawn at twice the icon's size and
// halved, for smooth edges.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "app/game_types.h"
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
#include "engine/render/sky_material.h"
#include "engine/content/json_file.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< Bottom row first.
};

Picture Draw(Engine::World& world, Engine::Camera& camera, Engine::Color background) {
    camera.BackgroundColor = background;
    world.Step(1.0f / 60);
    Picture p;
    Engine::Platform::ReadScreen(p.width, p.height, p.rgba);
    return p;
}

/// Coverage and colour from the two pictures, halved in size, top row first.
std::vector<std::uint8_t> Icon(const Picture& black, const Picture& white, int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size * size * 4));
    const auto at = [&](const Picture& p, int x, int y, int c) {
        return p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4 +
                      static_cast<std::size_t>(c)] / 255.0f;
    };
    // the backgrounds as the renderer shows them (the corner is never covered)
    float bgBlack[3], bgWhite[3];
    for (int c = 0; c < 3; ++c) {
        bgBlack[c] = at(black, 0, 0, c);
        bgWhite[c] = at(white, 0, 0, c);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float colour[3] = {0, 0, 0}, alpha = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const int px = x * 2 + sx, py = y * 2 + sy;
                    float a = 0;
                    for (int c = 0; c < 3; ++c) {
                        const float span = bgWhite[c] - bgBlack[c];
                        a += span > 0.01f ? 1 - (at(white, px, py, c) - at(black, px, py, c)) / span : 1;
                    }
                    a = std::min(1.0f, std::max(0.0f, a / 3));
                    for (int c = 0; c < 3; ++c) colour[c] += at(black, px, py, c) - (1 - a) * bgBlack[c];
                    alpha += a;
                }
            const std::size_t o = (static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 3; ++c) {
                const float v = alpha > 0.001f ? colour[c] / alpha : 0;
                out[o + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, v * 255 + 0.5f)));
            }
            out[o + 3] = static_cast<std::uint8_t>(std::min(255.0f, alpha / 4 * 255 + 0.5f));
        }
    return out;
}

int Usage() {
    std::fprintf(stderr, "usage: itemicons [--content DIR] [--size PIXELS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    int size = 128;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
        else return Usage();
    }
    if (size < 16 || size > 1024) return Usage();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        Engine::Platform::WindowSettings settings;
        settings.width = settings.height = size * 2;
        settings.pace = false;
        settings.resizable = false;
        Engine::Platform::Window window(settings);
        Engine::TypeRegistry types;
        Engine::RegisterGameTypes(types);
        int written = 0;
        {
            Engine::World world(types, content);
            Engine::RegisterRenderLoaders(world.assets());
            Engine::RenderSystem renderer;
            world.AddSystem(renderer);
            Engine::Screen::SetSize(size * 2, size * 2);

            Engine::GameObject& eye = world.CreateGameObject("Icon Camera");
            eye.placement().SetPosition({1.5f, 1.75f, -2.0f});
            eye.placement().LookAt({0, 0.38f, 0});
            auto& camera = eye.AddComponent<Engine::Camera>();
            camera.FieldOfView = 30;
            camera.NearClipPlane = 0.05f;
            camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
            Engine::GameObject& sun = world.CreateGameObject("Key Light");
            sun.placement().SetRotation(Engine::Quaternion(glm::radians(Engine::Vector3(50, -30, 0))));
            auto& light = sun.AddComponent<Engine::Light>();
            light.Intensity = 2.2f;
            light.Color = {1.0f, 0.93f, 0.82f, 1};
            Engine::GameObject& environment = world.CreateGameObject("Environment");
            environment.AddComponent<Engine::RenderSettings>().Sky =
                world.assets().Load<Engine::SkyMaterial>("assets/game/EveningSky.asset");

            // The kinds are read as files: their icons are what this makes, so they may not exist yet.
            const char* listPath = "assets/game/Items.asset";
            const Engine::Json list = Engine::ReadJsonFile(content / listPath, listPath);
            // A kind names its icon, and the model names its kind: a first run
            // starts from blank icons, which the pictures then replace.
            for (const auto& entry : list.at("fields").at("AllItems")) {
                const Engine::Json kind =
                    Engine::ReadJsonFile(content / entry.get<std::string>(), entry.get<std::string>()).at("fields");
                if (!kind.contains("UIImage")) continue;
                const std::filesystem::path icon = content / kind.at("UIImage").get<std::string>();
                if (std::filesystem::exists(icon)) continue;
                std::filesystem::create_directories(icon.parent_path());
                const std::vector<std::uint8_t> blank(static_cast<std::size_t>(size * size * 4), 0);
                stbi_write_png(icon.string().c_str(), size, size, 4, blank.data(), size * 4);
            }
            for (const auto& entry : list.at("fields").at("AllItems")) {
                const std::string kindPath = entry.get<std::string>();
                const Engine::Json kind = Engine::ReadJsonFile(content / kindPath, kindPath).at("fields");
                if (!kind.contains("WorldModel") || !kind.contains("UIImage")) {
                    std::fprintf(stderr, "itemicons: %s has no WorldModel or no UIImage; no icon\n", kindPath.c_str());
                    continue;
                }
                Engine::GameObject& model = world.Spawn(kind.at("WorldModel").get<std::string>(), {0, 0, 0});
                for (const auto& child : model.placement().children())
                    if (child->entity().Name() == "Glint") child->entity().SetActive(false);          // the ground mark
                const Picture black = Draw(world, camera, {0, 0, 0, 1});
                const Picture white = Draw(world, camera, {1, 1, 1, 1});
                const std::vector<std::uint8_t> icon = Icon(black, white, size);
                const std::filesystem::path out = content / kind.at("UIImage").get<std::string>();
                if (!stbi_write_png(out.string().c_str(), size, size, 4, icon.data(), size * 4))
                    throw std::runtime_error("cannot write " + out.string());
                std::printf("%s\n", out.string().c_str());
                world.Destroy(model);
                world.Step(1.0f / 60);
                ++written;
            }
        }
        return written > 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "itemicons: %s\n", e.what());
        return 1;
    }
}
