#pragma once
// ContentReloader: keeps a running world in step with its content folder. Each
// file the watcher reports that the game uses is read again in place: a loaded
// asset of any kind through AssetDatabase::Reload (dialogue scripts, behaviour
// trees, translation tables and every ".asset" included), a loaded scene through
// ReloadScene. A file with an error is logged with its place and the previous
// version stays in use; files the game does not use yet are read when it does.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/core/result.h"
#include "engine/watch/file_watcher.h"

namespace Engine {

class World;

class ContentReloader {
public:
    /// What reloading one changed file came to.
    struct Outcome {
        std::string file;  ///< Relative to the content folder.
        Status status;     ///< Ok when the change is in use; else why not (BadContent, Unsupported).
    };

    /// Watches `world`'s content folder through `watcher`; remembers each scene file as it is now,
    /// so that a change to a loaded scene applies only what changed.
    ContentReloader(World& world, std::unique_ptr<FileWatcher> watcher);

    /// Reloads the files changed since the last call; logs each failure as an error. Returns what
    /// happened to each changed file in use (empty, without allocating, when nothing changed).
    const std::vector<Outcome>& Poll();

private:
    Status ReloadSceneFile(const std::string& file);

    World& world;
    std::unique_ptr<FileWatcher> watcher;
    std::map<std::string, Json> sceneFiles;  ///< Each scene file's text as last applied.
    std::vector<Outcome> outcomes;
};

}  // namespace Engine
