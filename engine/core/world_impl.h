#pragma once
// The World's private state, shared by its .cpp files.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world.h"

namespace Engine {

struct World::Impl {
    std::vector<Component*> lists[kFrameListCount];  ///< Indexed by FrameList; null marks a removed entry.
    int holes[kFrameListCount] = {0, 0, 0};          ///< Removed entries waiting to be compacted.
    std::vector<Ref<Component>> pendingStart;  ///< Activated, not yet started.

    struct PendingDestroy {
        Ref<Object> target;  ///< Object or component to destroy.
        double due;          ///< Game time from which it may go.
    };
    std::vector<PendingDestroy> destroys;
    std::vector<PendingDestroy> dueNow;  ///< Scratch list, kept to avoid reallocating.

    bool inFrame = false;
    bool switching = false;  ///< A scene switch is waking its objects.
    int pendingLoad = -1;    ///< Build index of a LoadScene asked for during a frame or a switch.

    struct AsyncLoad {
        std::shared_ptr<SceneLoad> operation;
        int manifestIndex;
        std::int64_t startFrame;                       ///< Completes no earlier than the frame after.
        std::future<std::shared_ptr<const nlohmann::ordered_json>> parsed;  ///< The file, read on a worker thread.
        std::unique_ptr<Scene> built;                  ///< Built, waiting for switchWhenReady.
    };
    std::vector<AsyncLoad> asyncLoads;

    std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>, std::less<>> templates;  ///< Parsed once.
};

}  // namespace Engine
