#pragma once
// Scene flow for wired responses: a button, a listener or a timed step loads a
// scene of the build list by name or by build index, or loads the active scene
// again (start again). Loads that name no scene of the build list are logged
// as errors and change nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/scene/scene_load.h"

namespace Engine {
template <class T> class TypeBuilder;
class World;
}

namespace Quillfen {

class SceneLoader final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SceneLoader>& t);

    /// Switches to scene `level` at the end of the frame, replacing the current scenes.
    void LoadLevel(const std::string& level);
    /// Switches to the scene with build index `levelIdx` (wired as "LoadLevelIndex").
    void LoadLevel(int levelIdx);
    /// Loads the active scene again.
    void ReloadScene();
};

/// Starts loading build index `index` in the background, replacing the current
/// scenes when done; null, with an error logged on `context`, when the build
/// list has no such scene.
std::shared_ptr<Engine::SceneLoad> LoadSceneInBackground(Engine::World& world, int index,
                                                         const Engine::Object* context);

}  // namespace Quillfen
