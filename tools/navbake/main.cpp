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

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/register_types.h"
#include "engine/navbake/scene_bake.h"
#include "engine/physics/register_types.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"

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
    // Only what the bake reads: meshes and their renderers, colliders and surfaces. The
    // scene's other components are left out as it is read, so the tool links no game code.
    Engine::TypeRegistry types;
    Engine::RegisterRenderTypes(types);
    Engine::RegisterPhysicsTypes(types);
    Engine::RegisterNavTypes(types);
    int status = 0;
    try {
        if (all) scenes = Engine::Manifest::Load(content).scenes;
        for (const std::string& scene : scenes) {
            const auto baked = Engine::BakeSceneFile(types, content, scene, settings, [](Engine::World& w) {
                w.leavesOutUnknownComponents = true;
                Engine::RegisterRenderLoaders(w.assets());
            });
            if (baked) {
                std::printf("%s: wrote %s\n", scene.c_str(), baked->string().c_str());
            } else if (all && baked.code() == Engine::ErrorCode::NothingToDo) {
                std::printf("%s: skipped (no NavSurface)\n", scene.c_str());
            } else {
                std::fprintf(stderr, "navbake: %s\n", baked.error().c_str());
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
