#include "app/app_run.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/log/log.h"

namespace Engine {

namespace {
/// Calls Detach on the attached modules, newest first, however the run ends.
struct AttachedModules {
    World& world;
    std::vector<std::unique_ptr<AppModule>> modules;
    ~AttachedModules() {
        for (auto it = modules.rbegin(); it != modules.rend(); ++it) (*it)->Detach(world);
    }
};

std::string StartScene(const AppOptions& options, const Manifest& manifest) {
    if (!options.scene.empty()) return options.scene;
    if (manifest.firstScene.empty()) throw ContentError("manifest.json: the build list has no scenes");
    return manifest.firstScene;
}
}  // namespace

int RunApp(const AppOptions& options, const TypeRegistry& types, const AppServices& services, std::ostream& errors) {
    try {
        const std::filesystem::path manifest = std::filesystem::path(options.content) / "manifest.json";
        if (!std::filesystem::exists(manifest)) throw ContentError(manifest.string() + ": not found");
        World world(types, options.content);
        if (options.seed) world.random().Seed(*options.seed);
        std::unique_ptr<InputReplay> replay;
        if (!options.replay.empty()) replay = std::make_unique<InputReplay>(InputReplay::Load(options.replay));
        std::unique_ptr<InputRecorder> recorder;
        if (!options.record.empty()) recorder = std::make_unique<InputRecorder>(options.record);

        AttachedModules attached{world, {}};
        for (const auto& factory : services.modules)
            if (auto module = factory(options)) {
                module->Attach(world);
                attached.modules.push_back(std::move(module));
            }
        world.LoadScene(StartScene(options, world.manifest()));

        auto last = std::chrono::steady_clock::now();
        for (std::int64_t done = 0; options.frames < 0 || done < options.frames; ++done) {
            InputState& input = world.input();
            input.BeginFrame();
            bool open = true;
            if (replay) replay->Apply(world.time().frameCount() + 1, input);
            else
                for (auto& module : attached.modules) open = module->PollInput(input) && open;
            if (!open) break;
            if (recorder) recorder->Record(world.time().frameCount() + 1, input);

            float dt;
            if (options.dt) {
                dt = *options.dt;
            } else {
                const auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            world.Step(dt);
            for (auto& module : attached.modules) module->EndFrame(world);
            if (world.quitRequested) break;
        }
        return kExitOk;
    } catch (const ContentError& e) {
        errors << "quillfen: " << e.what() << '\n';
        return kExitFailure;
    } catch (const std::exception& e) {
        errors << "quillfen: " << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace Engine
