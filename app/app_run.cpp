#include "app/app_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "app/attached_modules.h"
#include "app/frame_pacer.h"
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/log/log.h"
#include "engine/platform/frame_loop.h"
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
    // Checked ahead of --scene, so an empty build list is a content failure with status 1, while
    // an unknown scene name is a usage error with status 2.
    if (manifest.firstScene.empty()) throw ContentError("manifest.json: the build list has no scenes");
    if (options.scene.empty()) return manifest.firstScene;
    if (std::find(manifest.scenes.begin(), manifest.scenes.end(), options.scene) == manifest.scenes.end())
        throw UsageError("--scene: no scene '" + options.scene + "' (scenes: " + SceneNames(manifest) + ")");
    return options.scene;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Everything one run keeps between frames, on the heap: in a browser the
/// frames go on after RunApp has handed them to the frame loop.
struct AppRun {
    // Modules are made from the run's own copy of the options, which they may keep.
    AppRun(const AppOptions& flags, const TypeRegistry& types, const AppServices& services)
        : options(flags), dataDirectory(options.dataDir), world(types, options.content) {
        const std::string startScene = StartScene(options, world.manifest());
        if (options.seed) world.random().Seed(*options.seed);
        if (!options.replay.empty()) replay = std::make_unique<InputReplay>(InputReplay::Load(options.replay));
        if (!options.record.empty()) recorder = std::make_unique<InputRecorder>(options.record);
        // A replay without --frames plays the recorded run to its end.
        frames = options.frames >= 0 ? options.frames : replay ? replay->endFrame() : -1;
        attached.emplace(world, services, options);
        world.LoadScene(startScene);
        paced = PacesFrames(options) && !Platform::FrameLoopPaces();
        last = std::chrono::steady_clock::now();
    }

    /// One frame; false once the run is over.
    bool Frame() {
        if (frames >= 0 && done >= frames) return Finish();
        InputState& input = world.input();
        input.BeginFrame();
        if (replay) replay->Apply(world.time().framesBegun() + 1, input);
        else if (!attached->PollInput(input)) return Finish();

        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (options.dt) dt = *options.dt;
        else if (replay && replay->frameTime()) dt = *replay->frameTime();
        if (recorder) recorder->Record(world.time().framesBegun() + 1, input, dt);

        world.Step(dt);
        attached->EndFrame();
        ++done;
        if (world.quitRequested) return Finish();
        if (paced)
            if (const double wait = pacer.WaitAfterFrame(SteadySeconds(), world.time().aimedFrameRate); wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return true;
    }

    bool Finish() {
        if (recorder) recorder->Finish();
        recorder.reset();
        return false;
    }

    const AppOptions options;
    DataDirectoryForRun dataDirectory;
    World world;
    std::unique_ptr<InputReplay> replay;
    std::unique_ptr<InputRecorder> recorder;
    std::int64_t frames = -1;  ///< Frames to run; -1 until the window closes or the game quits.
    std::int64_t done = 0;
    std::optional<AttachedModules> attached;  ///< Made once the world is; detached before it goes.
    FramePacer pacer;
    bool paced = false;
    std::chrono::steady_clock::time_point last;
};

/// Turns what a run threw into the exit status, written to `errors`.
int Failed(std::ostream& errors, const std::exception& e, bool usage) {
    errors << "quillfen: " << e.what() << '\n';
    return usage ? kExitUsage : kExitFailure;
}
}  // namespace

int RunApp(const AppOptions& options, const TypeRegistry& types, const AppServices& services, std::ostream& errors) {
    std::shared_ptr<AppRun> run;
    try {
        const std::filesystem::path manifest = std::filesystem::path(options.content) / "manifest.json";
        if (!std::filesystem::exists(manifest)) throw ContentError(manifest.string() + ": not found");
        run = std::make_shared<AppRun>(options, types, services);
    } catch (const UsageError& e) {
        return Failed(errors, e, true);
    } catch (const std::exception& e) {
        return Failed(errors, e, false);
    }
    auto status = std::make_shared<int>(kExitOk);
    Platform::RunFrameLoop([run, status, &errors]() mutable {
        try {
            if (run->Frame()) return true;
        } catch (const std::exception& e) {
            *status = Failed(errors, e, false);
            run->Finish();
        }
        run.reset();  // the run ends here, wherever the frame loop runs
        return false;
    });
    return *status;
}

}  // namespace Engine
