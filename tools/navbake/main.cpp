// navbake: bakes the navigation mesh of scenes from the geometry of their
// objects that carry a NavSurface, and writes "<scene>.navmesh" beside
// each scene file in the content folder.
//
//   navbake [--content <folder>] [--radius r] [--height h] [--climb c] [--slope degrees] (--all | <scene>...)
//
// With --all every scene of the manifest that has walkable geometry is baked;
// the others are listed as skipped. A named scene that cannot be baked fails
// the run (exit status 1).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navbake/scene_bake.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "navbake: %s\nusage: navbake [--content <folder>] [--radius r] [--height h] [--climb c] "
                 "[--slope degrees] (--all | <scene>...)\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    Engine::NavBakeSettings settings;
    std::vector<std::string> scenes;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](float& out) {
            if (i + 1 >= argc) return false;
            try {
                out = std::stof(argv[++i]);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--radius") { if (!value(settings.agentRadius)) return Usage("--radius needs a number"); }
        else if (a == "--height") { if (!value(settings.agentHeight)) return Usage("--height needs a number"); }
        else if (a == "--climb") { if (!value(settings.maxClimb)) return Usage("--climb needs a number"); }
        else if (a == "--slope") { if (!value(settings.maxSlope)) return Usage("--slope needs a number"); }
        else if (a == "--all") all = true;
        else if (!a.empty() && a[0] == '-') return Usage(("unknown option " + a).c_str());
        else scenes.push_back(a);
    }
    if (!all && scenes.empty()) return Usage("no scene given");

    Engine::TerminalLogSink log;
    Engine::Log::Attach(&log);
    Engine::TypeRegistry types;
    Engine::RegisterGameTypes(types);
    int status = 0;
    try {
        if (all) scenes = Engine::Manifest::Load(content).scenes;
        for (const std::string& scene : scenes) {
            try {
                const auto file = Engine::BakeSceneFile(types, content, scene, settings, [](Engine::World& w) {
                    Engine::RegisterRenderLoaders(w.assets());
                    Engine::RegisterUILoaders(w.assets());
                    Engine::RegisterGameLoaders(w.assets());
                });
                std::printf("%s: wrote %s\n", scene.c_str(), file.string().c_str());
            } catch (const std::exception& e) {
                if (all && std::string(e.what()).find("no walkable geometry") != std::string::npos) {
                    std::printf("%s: skipped (no NavSurface)\n", scene.c_str());
                    continue;
                }
                std::fprintf(stderr, "navbake: %s\n", e.what());
                status = 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "navbake: %s\n", e.what());
        status = 1;
    }
    Engine::Log::Detach(&log);
    return status;
}
