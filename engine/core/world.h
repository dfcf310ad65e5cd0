#pragma once
// The World runs the game: it owns the loaded scenes and their objects, the
// asset database, time, input, randomness and the routine scheduler, and
// advances everything one frame per Step in this order:
//
//   1. OnBegin for components that have not started
//   2. physics steps (fixed 0.02 s): OnPhysicsStep, then systems' FixedStep
//      (trigger enter / stay / exit are sent from there)
//   3. systems' BeforeFrame (input, pointer events)
//   4. OnBegin for components activated since; OnFrame
//   5. routines waiting for the next frame, for seconds, for a load or a routine
//   6. OnLateFrame
//   7. systems' Render
//   8. routines waiting for the end of the frame
//   9. destruction of objects whose destroy time has come; a pending scene load switches here
//
// Iteration is safe against components being added, disabled or destroyed
// while it runs: components added during a moment first take part in the next.
// The program fills input() before each Step (InputState::BeginFrame, then the
// device or a recording); Step itself leaves the input alone.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/scene/scene_load.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace Engine {

class System;
class TypeRegistry;
class RoutineScheduler;

/// The build list and resources of a content folder (content/manifest.json).
struct Manifest {
    std::vector<std::string> scenes;  ///< Scene names in build order (index = build index).
    std::vector<std::string> scenePaths;  ///< Content path of each scene file.
    std::string firstScene;           ///< Scene played first.
    std::vector<std::pair<std::string, std::string>> resources;  ///< Resource name, content path.

    /// Reads "<content>/manifest.json"; throws ContentError when broken.
    static Manifest Load(const std::filesystem::path& contentRoot);
};

class World {
public:
    struct Impl;  ///< Private state (world_impl.h).
    World(const TypeRegistry& types, std::filesystem::path contentRoot);
    ~World();  ///< Deactivates and destroys every object, then unloads the assets.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Time& time() { return clock; }
    InputState& input() { return inputState; }
    Random& random() { return rng; }
    AssetDatabase& assets() { return assetDb; }
    const TypeRegistry& types() const { return registry; }
    RoutineScheduler& routines() { return *scheduler; }
    const Manifest& manifest() const { return buildList; }

    // Systems (not owned), called in registration order.
    void AddSystem(System& system);
    void RemoveSystem(System& system);
    template <class T> T* GetSystem() const;
    /// Every registered system in call order.
    const std::vector<System*>& Systems() const { return systems; }

    // The frame.
    /// Runs one frame of `dt` seconds (capped by Time::longestFrame, scaled by Time::gameSpeed).
    void Step(float dt);
    void Quit() { quitRequested = true; }
    bool quitRequested = false;  ///< Set by Quit; the program ends after the frame.
    /// For tools that read scenes for one purpose (the navigation bake registers only the
    /// types it bakes from): components of a type the registry does not hold are left out of
    /// the objects built, instead of refused. Off in the game, where such a type is a fault.
    bool leavesOutUnknownComponents = false;

    // Objects.
    /// A new active object at the scene root of the active scene.
    GameObject& CreateGameObject(std::string name);
    /// Destroys an object (its subtree) or a component at the end of the frame,
    /// or at the first frame end at least `delaySeconds` of game time later.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    /// Moves a root object to the persistent scene that survives scene loads.
    void KeepAcrossLoads(GameObject& object);

    /// Copies of an authored template (content path of a ".template" file).
    GameObject& Spawn(std::string_view templatePath, Vector3 position, Quaternion rotation,
                      Transform* parent = nullptr);
    /// Same, keeping the template's own rotation.
    GameObject& Spawn(std::string_view templatePath, Vector3 position, Transform* parent = nullptr);

    // Queries over the loaded scenes (the persistent one included).
    GameObject* Find(std::string_view name) const;  ///< First active object of that name.
    GameObject* FindFirstWithTag(std::string_view tag) const;  ///< First active object with that tag.
    /// Appends every active object with that tag to `out`.
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// The first component of type T, on active objects unless `includeInactive`.
    template <class T> T* FindFirst(bool includeInactive = false) const;
    /// Appends every component of type T to `out`, on active objects unless `includeInactive`.
    template <class T> void FindAll(std::vector<T*>& out, bool includeInactive = false) const;

    // Scenes.
    /// Replaces the loaded scenes (not the persistent one) at the end of this frame,
    /// at once when called outside a frame, or right after a switch that is under
    /// way (a scene that loads the next while waking). Throws ContentError for an
    /// unknown name, or for broken content (from Step when the switch is at a frame's end);
    /// a refused scene leaves the loaded ones as they were.
    void LoadScene(std::string_view name);
    void LoadScene(int manifestIndex);
    /// Loads in the background: the file is read on a worker thread, the scene is built
    /// and switched to at the end of the next frame (held at SceneLoad::Stage::Built
    /// while switchWhenReady is false).
    std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneInBackground(int manifestIndex);
    /// The scene new objects go to and whose name the game reads.
    const Scene& activeScene() const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes; }

    /// Visits every live object of the loaded scenes, roots first in hierarchy order.
    template <class F> void ForEachObject(F&& visit) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Lifecycle (world_lifecycle.cpp).
    void Refresh(Component& component);     ///< Runs whatever moments the component's state now calls for.
    void RefreshTree(GameObject& object);   ///< Refresh over a subtree, parents first.
    void AddToLists(Component& component);
    void RemoveFromLists(Component& component);
    void RunStarts();
    template <class Call> void RunList(FrameList list, Call call);
    void CompactList(FrameList list);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ProcessDestroys();
    void DestroyAll(Scene& scene);
    // Scene membership (world_scenes.cpp).
    void MoveToScene(GameObject& object, Scene& to);
    void AddOwned(Scene& scene, std::shared_ptr<GameObject> object);
    void Detach(GameObject& object);        ///< Off its parent's children or its scene's roots.
    std::unique_ptr<Scene> BuildScene(int manifestIndex);
    GameObject& SpawnTemplate(std::string_view templatePath, Vector3 position, const Quaternion* rotation, Transform* parent);
    void SwitchTo(std::unique_ptr<Scene> scene);
    void ProcessSceneLoads();
    int SceneIndex(std::string_view name) const;
    template <class F> static void VisitTree(GameObject& object, F& visit);

    const TypeRegistry& registry;
    Manifest buildList;
    AssetDatabase assetDb;
    Time clock;
    InputState inputState;
    Random rng;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::vector<System*> systems;
    std::vector<std::unique_ptr<Scene>> scenes;  ///< [0] is the persistent scene.
    std::unique_ptr<Impl> impl;
};

template <class T>
T* World::GetSystem() const {
    for (System* s : systems)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

template <class F>
void World::VisitTree(GameObject& object, F& visit) {
    if (object.IsDestroyed()) return;
    visit(object);
    for (Transform* child : object.placement().children()) VisitTree(child->entity(), visit);
}

template <class F>
void World::ForEachObject(F&& visit) const {
    for (const auto& scene : scenes)
        for (GameObject* root : scene->rootObjects()) VisitTree(*root, visit);
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.activeInTree())) return;
        found = o.FindComponent<T>();
    });
    return found;
}

template <class T>
void World::FindAll(std::vector<T*>& out, bool includeInactive) const {
    ForEachObject([&](GameObject& o) {
        if (includeInactive || o.activeInTree()) o.FindComponents<T>(out);
    });
}

}  // namespace Engine
