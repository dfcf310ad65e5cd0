// AssetDatabase::Reload: reading a loaded asset's file again while the game
// runs (the content watcher's hot reload). The new version is read into a
// fresh instance first, so a broken file changes nothing; only then are its
// fields read into the live instance every holder shares.
#include <typeinfo>

#include "engine/asset/asset_database.h"
#include "engine/content/content_reader.h"
#include "engine/reflect/describe.h"

namespace Engine {

// An ".asset" file whose fields are still being read already counts as loaded, because it is
// entered before them.
bool AssetDatabase::IsLoaded(std::string_view path) const {
    return loaded.find(std::filesystem::path(path).lexically_normal().generic_string()) != loaded.end();
}

Status AssetDatabase::Reload(std::string_view path) {
    const std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    auto it = loaded.find(p);
    if (it == loaded.end()) return Status::Fail(ErrorCode::NotFound, p + ": not in use");
    Asset& live = *it->second;
    const TypeInfo* type = registry.TypeOf(live);
    const std::string extension = std::filesystem::path(p).extension().string();
    auto loader = loaders.find(extension);
    // Described fields are the only way new content gets from a loader's fresh asset into the live
    // one, so a type without them cannot be reloaded. An ".asset" file needs no registered loader
    // and skips that test.
    if (!type || (extension != ".asset" && (loader == loaders.end() || type->fields.empty())))
        return Status::Fail(ErrorCode::Unsupported, p + ": this kind of file is read only at start; restart to use the change");
    try {
        if (extension == ".asset") ReloadAssetFile(p, live, *type);
        else ReloadThroughLoader(p, loader->second, live, *type);
    } catch (const ContentError& error) {
        return Status::Fail(ErrorCode::BadContent, error.what());
    }
    // A ContentError has returned by now, so a failed reload neither counts nor reaches the hook.
    ++live.reloads;
    live.OnAfterReload();
    return {};
}

void AssetDatabase::ReloadAssetFile(const std::string& path, Asset& live, const TypeInfo& type) {
    const Json doc = ReadJsonFile(Resolve(path), path);
    PlainReadContext ctx(path, this);
    ReadDocumentKeys(doc, "{\"type\": \"Type.Name\", \"fields\": {..}}", {"type", "fields"}, ctx);
    const std::string typeName = RequiredKey(doc, "type", JsonKind::Text, "a type name", ctx).get<std::string>();
    // Holders point at the live instance, whose type cannot change, so a file that now names
    // another type is refused.
    if (typeName != type.name)
        ThrowAt(ctx, "the type changed from '" + type.name + "' to '" + typeName + "'; restart to use it");
    if (!doc.contains("fields")) return;
    const std::shared_ptr<Object> fresh = type.create();
    // A trial run: a bad value throws here, while only the throwaway instance has been touched.
    // The same fields are then read into the live one.
    ReadFields(type, type.objectToSelf(fresh.get()), doc["fields"], ctx);
    ReadFields(type, type.objectToSelf(&live), doc["fields"], ctx);
}

void AssetDatabase::ReloadThroughLoader(const std::string& path, const Loader& loader, Asset& live, const TypeInfo& type) {
    // The loader is called directly because Load would return the instance already in the map. The
    // fresh asset is never entered there and goes away at the end.
    const std::shared_ptr<Asset> fresh = loader(Resolve(path), *this);
    if (!fresh) throw ContentError(path + ": could not be loaded");
    // The field descriptions in `type` belong to the live asset's class and would not fit an
    // instance of another.
    if (typeid(*fresh) != typeid(live)) throw ContentError(path + ": the file now makes another kind of asset; restart to use it");
    Json fields;
    WriteFields(type, type.objectToSelf(fresh.get()), fields);
    PlainReadContext ctx(path, this);
    ReadFields(type, type.objectToSelf(&live), fields, ctx);
}

}  // namespace Engine
