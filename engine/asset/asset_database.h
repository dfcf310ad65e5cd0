#pragma once
// Loads and owns every asset of a content folder. Each path is loaded at most
// once per run; every reference to it shares that instance.
//
// Asset files are JSON, "<content>/<dir>/<Name>.asset":
//   { "type": "Quillfen.Data.FloatVariable", "fields": { "InitialValue": 1 } }
// Other file kinds (".png", ".navmesh", ".ttf", ...) are turned into assets by
// loaders that engine modules register by extension.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/content/content_error.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"

namespace Engine {

class TypeInfo;
class TypeRegistry;

class AssetDatabase {
public:
    /// Makes an asset from a non-JSON file; throws ContentError when it cannot.
    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, AssetDatabase&)>;

    AssetDatabase(const TypeRegistry& types, std::filesystem::path contentRoot);
    ~AssetDatabase();  ///< Calls OnBeforeUnload on every asset, newest first.

    const std::filesystem::path& contentRoot() const { return root; }
    const TypeRegistry& types() const { return registry; }

    /// The asset at `path` (relative to the content root), loading it on first use.
    /// Throws ContentError when missing or broken, and when a file loader's file
    /// leads back to a file still being loaded: "a.bt: loads itself through
    /// a.bt -> b.bt -> a.bt" (JSON assets may refer to each other: they share one
    /// instance, entered before their fields are read).
    std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    Ref<T> Load(std::string_view path);

    /// Resource assets are listed in the manifest and found by name.
    void AddResource(std::string name, std::string path);
    /// Loads a resource by name: the manifest's path for it, else "resources/<name>.asset";
    /// empty when neither exists.
    std::shared_ptr<Asset> LoadResource(std::string_view name);

    // The loading edge, for callers outside a loader that go on without the asset:
    // NotFound when there is no such asset (or resource), BadContent when it is
    // broken (the message locates the fault, as Load's ContentError does).
    Result<std::shared_ptr<Asset>> TryLoad(std::string_view path);
    Result<std::shared_ptr<Asset>> TryLoadResource(std::string_view name);

    /// Loaded already, made in code, or a file of the content folder (false for a path
    /// ContentPathProblem refuses).
    bool Exists(std::string_view path) const;
    /// True when the asset at `path` has been loaded or added (files on disk alone do not count).
    bool IsLoaded(std::string_view path) const;
    /// Loaded assets, oldest first.
    const std::vector<std::shared_ptr<Asset>>& Loaded() const { return loadOrder; }

    /// Reads the file of the loaded asset at `path` again into the same instance, so every
    /// holder sees the change: an ".asset" file's fields as the file now lists them (fields it no
    /// longer lists keep their values, as does state the type keeps outside the file), another
    /// kind's described fields as its loader now reads them. The whole file is read before
    /// anything changes: on an error the asset keeps its previous version and the failure
    /// (BadContent) names the file and field. NotFound when nothing loaded `path`; Unsupported for
    /// a kind that keeps its data outside described fields (the change needs a restart).
    Status Reload(std::string_view path);

    /// Registers an asset made in code (tests, generated data) under `path`.
    void Add(std::string path, std::shared_ptr<Asset> asset);
    void RegisterLoader(std::string extension, Loader loader);
    /// True for ".asset" and for every extension with a registered loader.
    bool CanLoad(std::string_view extension) const;

    /// Full path of a content file. Throws ContentError "<path>: <problem>" for a path
    /// ContentPathProblem refuses: content never reaches files outside its folder.
    std::filesystem::path Resolve(std::string_view path) const;
    /// Why `path` cannot name a content file ("is absolute", "climbs out of the content
    /// folder"), or empty when it can.
    static std::string ContentPathProblem(std::string_view path);

private:
    std::shared_ptr<Asset> LoadAssetFile(const std::string& path);
    std::shared_ptr<Asset> LoadWithLoader(const std::string& path, const Loader& loader);
    void ReloadAssetFile(const std::string& path, Asset& live, const TypeInfo& type);
    void ReloadThroughLoader(const std::string& path, const Loader& loader, Asset& live, const TypeInfo& type);

    const TypeRegistry& registry;
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded;
    std::vector<std::shared_ptr<Asset>> loadOrder;
    std::map<std::string, std::string, std::less<>> resources;
    std::map<std::string, Loader, std::less<>> loaders;
    std::vector<std::string> loading;  ///< Files whose loader is running, outermost first.
};

template <class T>
Ref<T> AssetDatabase::Load(std::string_view path) {
    auto asset = Load(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) throw ContentError(std::string(path) + ": asset is not of the expected type");
    return Ref<T>(typed);
}

}  // namespace Engine
