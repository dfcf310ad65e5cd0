/*
 * Sends each changed path down one of two routes, scene or asset, and gathers one outcome per path
 * in use. The scene route compares the new document with a remembered one, which the constructor
 * seeds and a successful reload replaces. Scene paths are tested first, so they never reach the
 * asset route.
 */
#include "engine/watch/content_reloader.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_reload.h"

namespace Engine {

ContentReloader::ContentReloader(World& w, std::unique_ptr<FileWatcher> source) : world(w), watcher(std::move(source)) {
    for (const std::string& file : world.manifest().scenePaths) {
        try {
            sceneFiles[file] = ReadJsonFile(world.assets().Resolve(file), file);
        } catch (const ContentError&) {
            // A scene that does not read now is refused when it loads; nothing to compare with.
        }
    }
}

const std::vector<ContentReloader::Outcome>& ContentReloader::Poll() {
    // The returned reference is to this member, so a caller must copy outcomes it wants to keep
    // past the next Poll.
    outcomes.clear();
    for (const std::string& file : watcher->Changes()) {
        Status status;
        if (sceneFiles.count(file)) status = ReloadSceneFile(file);
        else if (world.assets().IsLoaded(file)) status = world.assets().Reload(file);
        else continue;  // not in use: read from disk when it is
        if (!status) Log::Error(status.error());
        else Log::Info(file + ": reloaded");
        outcomes.push_back({file, std::move(status)});
    }
    return outcomes;
}

Status ContentReloader::ReloadSceneFile(const std::string& file) {
    Json after;
    try {
        after = ReadJsonFile(world.assets().Resolve(file), file);
    } catch (const ContentError& error) {
        return Status::Fail(ErrorCode::BadContent, error.what());
    }
    const auto& paths = world.manifest().scenePaths;
    // Position in the manifest is how loaded scenes are matched: the third path gives 2.
    const auto index = static_cast<int>(std::find(paths.begin(), paths.end(), file) - paths.begin());
    for (const auto& scene : world.loadedScenes()) {
        if (scene->manifestIndex != index || !scene->isLoaded) continue;
        if (Status applied = ReloadScene(world, *scene, file, sceneFiles[file], after); !applied) return applied;
    }
    // Reached only when no loaded scene refused the change; a refusal keeps the older document as
    // the basis for the next comparison.
    sceneFiles[file] = std::move(after);
    return {};
}

}  // namespace Engine
