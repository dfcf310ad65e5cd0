/*
 * Forwards scene requests to the world and turns a content error into a log entry. ReloadScene
 * goes through LoadScene, so both share that handling.
 */
#include "survival/scene_loader.h"

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void SceneLoader::Describe(Engine::TypeBuilder<SceneLoader>& t) {
    t.Base<Engine::Component>();
    t.Method("LoadScene", &SceneLoader::LoadScene);
    t.Method("ReloadScene", &SceneLoader::ReloadScene);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    // Only ContentError stops here; an exception of another type still reaches the caller.
    try {
        world().LoadScene(sceneName);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error(std::string("SceneLoader: ") + e.what(), this);
    }
}

void SceneLoader::ReloadScene() { LoadScene(world().activeScene().name); }

}  // namespace Quillfen
