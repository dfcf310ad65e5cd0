/*
 * Passes scene loads on to the world and turns a ContentError into a log entry, so a failed load
 * does not throw into the wired response that asked for it. The background variant does the same
 * for callers holding a World, and reports failure by returning null.
 */
#include "survival/scene_loader.h"

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void SceneLoader::Describe(Engine::TypeBuilder<SceneLoader>& t) {
    t.Base<Engine::Component>();
    // The casts pick one overload each, since the bare member name would be ambiguous. The two
    // need different wired names for the same reason.
    t.Method("LoadLevel", static_cast<void (SceneLoader::*)(const std::string&)>(&SceneLoader::LoadLevel));
    t.Method("LoadLevelIndex", static_cast<void (SceneLoader::*)(int)>(&SceneLoader::LoadLevel));
    t.Method("ReloadScene", &SceneLoader::ReloadScene);
}

void SceneLoader::LoadLevel(const std::string& level) {
    // Only ContentError is handled; another exception still reaches the caller.
    try {
        world().LoadScene(level);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error(std::string("SceneLoader: ") + e.what(), this);
    }
}

void SceneLoader::LoadLevel(int levelIdx) {
    try {
        world().LoadScene(levelIdx);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error(std::string("SceneLoader: ") + e.what(), this);
    }
}

// Goes by the active scene's name through the overload above, so a failure is logged in the same
// way.
void SceneLoader::ReloadScene() { LoadLevel(world().activeScene().name); }

std::shared_ptr<Engine::SceneLoad> LoadSceneInBackground(Engine::World& world, int index,
                                                         const Engine::Object* context) {
    try {
        return world.LoadSceneInBackground(index);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Error(std::string("scene load: ") + e.what(), context);
        return nullptr;
    }
}

}  // namespace Quillfen
