// Scenes of the World: membership, loading, templates.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/core/world_impl.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"

namespace Engine {

namespace {
// Builds the objects of `doc` into a scene that the World doesn't hold yet; SwitchTo adds it and
// wakes its roots. `index` is used unchecked, so callers pass one that CheckIndex accepted.
std::unique_ptr<Scene> MakeScene(World& world, const Manifest& manifest, int index, const Json& doc) {
    SceneBuilder builder(world, manifest.scenePaths[static_cast<std::size_t>(index)]);
    SceneBuilder::Result built = builder.Build(doc);
    auto scene = std::make_unique<Scene>();
    scene->name = manifest.scenes[static_cast<std::size_t>(index)];
    scene->manifestIndex = index;
    SceneBuilder::Place(built, *scene);
    return scene;
}
}  // namespace

// Keeps the rule that `scene.owned[object.ownedSlot]` is the object itself, which DestroyNow and
// MoveToScene use to find it without a search. The slot is the size before the push.
void World::AddOwned(Scene& scene, std::shared_ptr<GameObject> object) {
    object->scenePtr = &scene;
    object->ownedSlot = scene.owned.size();
    scene.owned.push_back(std::move(object));
}

// Unlinks the object from its parent's children or, for a root, from its scene's roots. Ownership
// and `scenePtr` stay as they were, so the caller must link it somewhere else or release it.
void World::Detach(GameObject& object) {
    Transform& t = object.transformData;
    if (t.parentTransform) {
        auto& siblings = t.parentTransform->childList;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parentTransform = nullptr;
    } else if (object.scenePtr) {
        auto& roots = object.scenePtr->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
}

// Hands over ownership of the object and its descendants; parent links and the scenes' `roots` are
// left to the caller.
void World::MoveToScene(GameObject& object, Scene& to) {
    if (object.scenePtr != &to) {
        Scene& from = *object.scenePtr;
        const std::size_t slot = object.ownedSlot;
        std::shared_ptr<GameObject> owned = std::move(from.owned[slot]);
        // Fills the gap with the last object and corrects that object's slot; when the object is
        // itself the last, the pop is enough.
        if (slot + 1 != from.owned.size()) {
            from.owned[slot] = std::move(from.owned.back());
            from.owned[slot]->ownedSlot = slot;
        }
        from.owned.pop_back();
        AddOwned(to, std::move(owned));
    }
    for (Transform* child : object.transformData.childList) MoveToScene(child->entity(), to);
}

void World::KeepAcrossLoads(GameObject& object) {
    // The whole tree moves, even when called for a child, because a child can't outlive the scene
    // its root belongs to.
    GameObject& root = object.placement().root()->entity();
    Scene& persistent = *scenes.front();
    if (root.scenePtr == &persistent) return;
    // Has to precede MoveToScene: Detach finds the old `roots` list through `scenePtr`, which the
    // move changes.
    Detach(root);
    persistent.roots.push_back(&root);
    MoveToScene(root, persistent);
}

int World::SceneIndex(std::string_view name) const {
    auto it = std::find(buildList.scenes.begin(), buildList.scenes.end(), name);
    return it == buildList.scenes.end() ? -1 : static_cast<int>(it - buildList.scenes.begin());
}

namespace {
// Valid indices run from 0 to one less than the number of scenes: with three scenes, 3 and -1 both
// throw.
void CheckIndex(const Manifest& manifest, int index) {
    if (index < 0 || index >= static_cast<int>(manifest.scenes.size()))
        throw ContentError("no scene with build index " + std::to_string(index) + " (the build list has " +
                           std::to_string(manifest.scenes.size()) + ")");
}
}  // namespace

void World::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) throw ContentError("no scene named '" + std::string(name) + "' in the build list (manifest.json)");
    LoadScene(index);
}

void World::LoadScene(int manifestIndex) {
    CheckIndex(buildList, manifestIndex);
    // There is one slot, so of several requests made in the same frame the last one wins.
    impl->pendingLoad = manifestIndex;
    // Inside a frame or a switch, the load waits for its end; a scene woken by
    // a switch may itself load the next (a boot scene), which then follows.
    if (impl->inFrame || impl->switching) return;
    while (impl->pendingLoad >= 0) SwitchTo(BuildScene(std::exchange(impl->pendingLoad, -1)));
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) throw ContentError("no scene named '" + std::string(name) + "' in the build list (manifest.json)");
    return LoadSceneInBackground(index);
}

// The worker thread just reads and parses the file; the objects are built later by
// ProcessSceneLoads, on the thread that calls it. The lambda holds copies of both paths, so it
// doesn't reach into the World.
std::shared_ptr<SceneLoad> World::LoadSceneInBackground(int manifestIndex) {
    CheckIndex(buildList, manifestIndex);
    auto operation = std::make_shared<SceneLoad>();
    const std::string path = buildList.scenePaths[static_cast<std::size_t>(manifestIndex)];
    auto file = assetDb.Resolve(path);
    Impl::AsyncLoad load{operation, manifestIndex, clock.framesBegun(),
                         std::async(std::launch::async,
                                    [file, path] { return std::make_shared<const Json>(ReadJsonFile(file, path)); }),
                         nullptr};
    impl->asyncLoads.push_back(std::move(load));
    return operation;
}

std::unique_ptr<Scene> World::BuildScene(int manifestIndex) {
    const std::string& path = buildList.scenePaths[static_cast<std::size_t>(manifestIndex)];
    return MakeScene(*this, buildList, manifestIndex, ReadJsonFile(assetDb.Resolve(path), path));
}

void World::SwitchTo(std::unique_ptr<Scene> scene) {
    // Loads asked for while the old scene goes or the new one wakes wait for the switch to end.
    impl->switching = true;
    // Clears the flag even when a moment throws; left set, it would make later LoadScene calls
    // merely record their index.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{impl->switching};
    // Stops at one scene, the persistent one at the front, which is how objects passed to
    // KeepAcrossLoads survive.
    while (scenes.size() > 1) {
        DestroyAll(*scenes.back());
        scenes.pop_back();
    }
    scene->isLoaded = true;
    Scene& loaded = *scene;
    // Added before the roots wake, so that a Spawn without a parent during waking goes into this
    // scene, now `scenes.back()`.
    scenes.push_back(std::move(scene));
    // Wake the roots as loaded: a root that moves itself to the persistent scene while
    // waking leaves `loaded.roots`, which must not make the next root miss its wake.
    const std::vector<GameObject*> roots = loaded.roots;
    for (GameObject* root : roots)
        if (!root->IsDestroyed()) RefreshTree(*root);
}

// Takes the pending load first, then works on the oldest background load. Later ones wait behind
// it, even if their files are ready or it is itself held back by `switchWhenReady`.
void World::ProcessSceneLoads() {
    if (impl->pendingLoad >= 0) SwitchTo(BuildScene(std::exchange(impl->pendingLoad, -1)));  // a load asked for now waits a frame
    auto& loads = impl->asyncLoads;
    // A load asked for when 10 frames had begun is passed over until the count reaches 11.
    if (loads.empty() || clock.framesBegun() <= loads.front().startFrame) return;
    Impl::AsyncLoad& load = loads.front();
    try {
        if (!load.built) {
            // `get()` waits if the worker is still busy and rethrows its error here. A future
            // gives its result once, so `built` keeps the scene for later calls.
            load.built = MakeScene(*this, buildList, load.manifestIndex, *load.parsed.get());
            load.operation->progressValue = 0.9f;
        }
        if (!load.operation->switchWhenReady) return;
        // Operation and scene are taken out first because the erase ends the entry `load` refers
        // to, and moments run by SwitchTo may queue further loads.
        std::shared_ptr<SceneLoad> operation = load.operation;
        std::unique_ptr<Scene> scene = std::move(load.built);
        loads.erase(loads.begin());
        SwitchTo(std::move(scene));
        operation->progressValue = 1.0f;
        operation->done = true;
    } catch (...) {
        loads.erase(loads.begin());
        throw;
    }
}

namespace {
// The first use of a path reads and parses its file; later spawns reuse the document, so changes
// to the file after that are not seen. The reference stays good while the entry is in the map.
const Json& TemplateDoc(World::Impl& impl, AssetDatabase& assets, std::string_view path) {
    auto it = impl.templates.find(path);
    if (it == impl.templates.end()) {
        auto doc = std::make_shared<const Json>(ReadJsonFile(assets.Resolve(path), std::string(path)));
        it = impl.templates.emplace(std::string(path), std::move(doc)).first;
    }
    return *it->second;
}
}  // namespace

GameObject& World::Spawn(std::string_view templatePath, Vector3 position, Quaternion rotation, Transform* parent) {
    return SpawnTemplate(templatePath, position, &rotation, parent);
}

GameObject& World::Spawn(std::string_view templatePath, Vector3 position, Transform* parent) {
    return SpawnTemplate(templatePath, position, nullptr, parent);
}

// Builds the template, links it under `parent` if there is one, places it and then wakes it. A
// null `rotation` means the template's own.
GameObject& World::SpawnTemplate(std::string_view templatePath, Vector3 position, const Quaternion* rotation, Transform* parent) {
    const Json& doc = TemplateDoc(*impl, assetDb, templatePath);
    SceneBuilder builder(*this, std::string(templatePath));
    SceneBuilder::Result built = builder.Build(doc);
    if (built.roots.size() != 1)
        throw ContentError(std::string(templatePath) + ": a template has exactly one root object, found " +
                           std::to_string(built.roots.size()));
    GameObject& root = *built.roots.front();
    // Without a parent the object joins the newest scene, which is the persistent one when no
    // other is loaded.
    Scene& scene = parent ? *parent->entity().scenePtr : *scenes.back();
    SceneBuilder::Place(built, scene);
    const Quaternion authored = root.transformData.localRotation;
    if (parent) {
        // Takes the root out of the scene's `roots`, so that it isn't listed both there and among
        // the parent's children.
        Detach(root);
        root.transformData.parentTransform = parent;
        parent->childList.push_back(&root.transformData);
    }
    root.transformData.SetPosition(position);
    root.transformData.SetRotation(rotation ? *rotation : authored);
    // Waking comes last so that OnSetup and OnActivate see the final parent, position and
    // rotation; OnBegin follows in RunStarts.
    RefreshTree(root);
    return root;
}

}  // namespace Engine
