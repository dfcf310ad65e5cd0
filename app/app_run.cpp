#include "app/app_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "app/attached_modules.h"
#include "app/frame_pacer.h"
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/log/log.h"
#include "engine/storage/settings_store.h"

namespace Engine {

namespace {
/// Moves the data directory for the run (--data-dir) and back afterwards.
struct DataDirectoryForRun {
    bool moved;
    explicit DataDirectoryForRun(const std::string& dir) : moved(!dir.empty()) {
        if (moved) SettingsStore::UseDataDirectory(dir);
    }
    ~DataDirectoryForRun() {
        if (moved) SettingsStore::UseDataDirectory({});
    }
};

std::string SceneNames(const Manifest& manifest) {
    std::string names;
    for (const std::string& name : manifest.scenes) names += (names.empty() ? "" : ", ") + name;
    return names;
}

std::string StartScene(const AppOptions& options, const Manifest& manifest) {
    if (manifest.firstScene.empty()) throw ContentError("manifest.json: the build list has no scenes");
    if (options.scene.empty()) return manifest.firstScene;
    if (std::find(manifest.scenes.begin(), manifest.scenes.end(), options.scene) == manifest.scenes.end())
        throw UsageError("--scene: no scene '" + options.scene + "' (scenes: " + SceneNames(manifest) + ")");
    return options.scene;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int RunApp(const AppOptions& options, const TypeRegistry& types, const AppServices& services, std::ostream& errors) {
    try {
        const std::filesystem::path manifest = std::filesystem::path(options.content) / "manifest.json";
        if (!std::filesystem::exists(manifest)) throw ContentError(manifest.string() + ": not found");
        DataDirectoryForRun dataDirectory(options.dataDir);
        World world(types, options.content);
        const std::string startScene = StartScene(options, world.manifest());
        if (options.seed) world.random().Seed(*options.seed);
        std::unique_ptr<InputReplay> replay;
        if (!options.replay.empty()) replay = std::make_unique<InputReplay>(InputReplay::Load(options.replay));
        std::unique_ptr<InputRecorder> recorder;
        if (!options.record.empty()) recorder = std::make_unique<InputRecorder>(options.record);
        // A replay without --frames plays the recorded run to its end.
        const std::int64_t frames = options.frames >= 0 ? options.frames : replay ? replay->endFrame() : -1;

        AttachedModules attached(world, services, options);
        world.LoadScene(startScene);

        FramePacer pacer;
        const bool paced = PacesFrames(options);
        auto last = std::chrono::steady_clock::now();
        for (std::int64_t done = 0; frames < 0 || done < frames; ++done) {
            InputState& input = world.input();
            input.BeginFrame();
            if (replay) replay->Apply(world.time().framesBegun() + 1, input);
            else if (!attached.PollInput(input)) break;

            const auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (options.dt) dt = *options.dt;
            else if (replay && replay->frameTime()) dt = *replay->frameTime();
            if (recorder) recorder->Record(world.time().framesBegun() + 1, input, dt);

            world.Step(dt);
            attached.EndFrame();
            if (world.quitRequested) break;
            if (paced)
                if (const double wait = pacer.WaitAfterFrame(SteadySeconds(), world.time().aimedFrameRate); wait > 0)
                    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        if (recorder) recorder->Finish();
        return kExitOk;
    } catch (const UsageError& e) {
        errors << "quillfen: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::exception& e) {
        errors << "quillfen: " << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace Engine
