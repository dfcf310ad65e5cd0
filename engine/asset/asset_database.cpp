/*
 * Turns content paths into shared asset instances, kept in a map under one normalized spelling.
 * Load answers from that map when it can; otherwise ".asset" files are read as JSON through the
 * type registry, and other extensions go to the loader registered for them, which therefore has to
 * be registered before such a file is first loaded. An asset joins the load order only once its
 * content is read, after whatever it loaded on the way. The Try variants turn a ContentError into
 * a Status.
 */
#include "engine/asset/asset_database.h"

#include <algorithm>

#include "engine/content/content_reader.h"
#include "engine/reflect/describe.h"

namespace Engine {

AssetDatabase::AssetDatabase(const TypeRegistry& types, std::filesystem::path contentRoot)
    : registry(types), root(std::move(contentRoot)) {}

AssetDatabase::~AssetDatabase() {
    // An asset read from a file enters the order after the assets its own loading pulled in, so
    // going backwards tells it of the unload before them.
    for (auto it = loadOrder.rbegin(); it != loadOrder.rend(); ++it) (*it)->OnBeforeUnload();
}

namespace {
/// One spelling per file ("assets/./a//B.asset" is "assets/a/B.asset"), so each file has one instance.
std::string Normal(std::string_view path) { return std::filesystem::path(path).lexically_normal().generic_string(); }
}  // namespace

std::string AssetDatabase::ContentPathProblem(std::string_view path) {
    const std::filesystem::path p(path);
    // On Windows "C:x" has a root name but no root directory, and "/x" the reverse, so both are
    // tested.
    if (p.has_root_name() || p.has_root_directory()) return "is absolute; content paths are relative to the content folder";
    const std::filesystem::path normal = p.lexically_normal();
    // Normalizing folds inner ".." parts, so only a leading one is left: "a/../b" becomes "b" and
    // passes, while "a/../../b" becomes "../b" and is refused.
    if (!normal.empty() && *normal.begin() == "..") return "climbs out of the content folder";
    return {};
}

std::filesystem::path AssetDatabase::Resolve(std::string_view path) const {
    if (const std::string problem = ContentPathProblem(path); !problem.empty())
        throw ContentError(std::string(path) + ": the path " + problem);
    return root / path;
}

bool AssetDatabase::Exists(std::string_view path) const {
    if (loaded.find(path) != loaded.end()) return true;
    const std::string normal = Normal(path);
    if (loaded.find(normal) != loaded.end()) return true;
    // Resolve throws for such a path, but this query has to answer false.
    if (!ContentPathProblem(normal).empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(normal), ec);
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path) {
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const std::string p = Normal(path);
    if (auto it = loaded.find(p); it != loaded.end()) return it->second;
    // The extension includes its dot and is compared exactly, so a loader has to be registered as
    // ".png", not "png".
    const std::string extension = std::filesystem::path(p).extension().string();
    std::shared_ptr<Asset> asset;
    if (extension == ".asset") {
        asset = LoadAssetFile(p);
    } else {
        auto loader = loaders.find(extension);
        if (loader == loaders.end()) throw ContentError(p + ": no loader for '" + extension + "' files");
        if (!Exists(p)) throw ContentError(p + ": asset not found");
        asset = LoadWithLoader(p, loader->second);
    }
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadWithLoader(const std::string& path, const Loader& loader) {
    // A loader's asset is entered only once it returns, so a file reached again
    // while it loads would load without end: refuse it with the chain.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        std::string chain;
        // The chain starts where this path was first entered, leaving out files that merely led
        // into the loop: with x, a, b running and a asked for again, it reads "a -> b -> a".
        for (auto it = std::find(loading.begin(), loading.end(), path); it != loading.end(); ++it) chain += *it + " -> ";
        throw ContentError(path + ": loads itself through " + chain + path);
    }
    loading.push_back(path);
    std::shared_ptr<Asset> asset;
    try {
        asset = loader(Resolve(path), *this);
    } catch (...) {
        // Popped on failure too, since a left-over entry would make a later Load of this path look
        // like a loop.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    if (!asset) throw ContentError(path + ": could not be loaded");
    registry.Stamp(*asset);
    asset->assetPath = path;
    if (asset->Name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
    loaded.emplace(path, asset);
    loadOrder.push_back(asset);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadAssetFile(const std::string& path) {
    const Json doc = ReadJsonFile(Resolve(path), path);
    PlainReadContext ctx(path, this);
    ReadDocumentKeys(doc, "{\"type\": \"Type.Name\", \"fields\": {..}}", {"type", "fields"}, ctx);
    const std::string typeName = RequiredKey(doc, "type", JsonKind::Text, "a type name", ctx).get<std::string>();
    const TypeInfo* type = registry.Find(typeName);
    if (!type) ThrowAt(ctx, "unknown type '" + typeName + "'");
    if (type->kind != TypeKind::Asset || !type->create) ThrowAt(ctx, "type '" + typeName + "' is not an asset type");
    auto asset = std::dynamic_pointer_cast<Asset>(type->create());
    asset->assetPath = path;
    asset->SetName(std::filesystem::path(path).stem().string());
    // Registered before its fields are read, so assets that refer to each other share one instance.
    loaded.emplace(path, asset);
    try {
        if (doc.contains("fields")) ReadFields(*type, type->objectToSelf(asset.get()), doc["fields"], ctx);
    } catch (...) {
        // Takes out the half-read asset, so the next Load reads the file again instead of
        // returning it.
        loaded.erase(path);
        throw;
    }
    loadOrder.push_back(asset);
    // In a cycle a -> b -> a, b gets this call while the fields of a are still being read, so the
    // hook must not count on referenced assets being complete.
    asset->OnAfterLoad();
    return asset;
}

void AssetDatabase::AddResource(std::string name, std::string path) { resources[std::move(name)] = std::move(path); }

std::shared_ptr<Asset> AssetDatabase::LoadResource(std::string_view name) {
    auto it = resources.find(name);
    if (it != resources.end()) return Load(it->second);
    // Without a manifest entry, "Theme" is looked for at "resources/Theme.asset". An entry always
    // wins: if its file fails to load, the error goes to the caller and this path is not tried.
    const std::string fallback = "resources/" + std::string(name) + ".asset";
    return Exists(fallback) ? Load(fallback) : nullptr;
}

Result<std::shared_ptr<Asset>> AssetDatabase::TryLoad(std::string_view path) {
    // Asked before Exists, which would answer false for such a path and make it look merely
    // missing.
    if (const std::string problem = ContentPathProblem(path); !problem.empty())
        return Status::Fail(ErrorCode::BadContent, std::string(path) + ": the path " + problem);
    try {
        if (!Exists(path)) return Status::Fail(ErrorCode::NotFound, std::string(path) + ": asset not found");
        return Load(path);
    } catch (const ContentError& e) {
        return Status::Fail(ErrorCode::BadContent, e.what());
    }
}

Result<std::shared_ptr<Asset>> AssetDatabase::TryLoadResource(std::string_view name) {
    try {
        if (std::shared_ptr<Asset> asset = LoadResource(name)) return asset;
    } catch (const ContentError& e) {
        return Status::Fail(ErrorCode::BadContent, e.what());
    }
    return Status::Fail(ErrorCode::NotFound, "resource \"" + std::string(name) + "\" is neither in manifest.json nor at resources/" +
                                                 std::string(name) + ".asset");
}

// The asset must not be null, as it is dereferenced at once.
void AssetDatabase::Add(std::string path, std::shared_ptr<Asset> asset) {
    path = Normal(path);
    registry.Stamp(*asset);
    asset->assetPath = path;
    if (asset->Name().empty()) asset->SetName(std::filesystem::path(path).stem().string());
    loaded[std::move(path)] = asset;
    loadOrder.push_back(std::move(asset));
}

// A second loader for an extension replaces the first. One for ".asset" is never asked by Load,
// which handles that extension itself.
void AssetDatabase::RegisterLoader(std::string extension, Loader loader) { loaders[std::move(extension)] = std::move(loader); }

bool AssetDatabase::CanLoad(std::string_view extension) const {
    return extension == ".asset" || loaders.find(extension) != loaders.end();
}

}  // namespace Engine
