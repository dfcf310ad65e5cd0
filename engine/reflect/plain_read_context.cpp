/*
 * Asset references pass a path check and an existence check before anything is loaded, while both
 * scene resolvers fail whatever they are given.
 */
#include "engine/reflect/plain_read_context.h"

#include <nlohmann/json.hpp>

#include "engine/asset/asset_database.h"
#include "engine/content/content_reader.h"

namespace Engine {

Ref<Object> PlainReadContext::ResolveAsset(const Json& ref, const TypeInfo*) {
    const std::string path = ref.get<std::string>();
    if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty())
        ThrowAt(*this, "asset '" + path + "' " + problem);
    // With the default null database each asset reference ends here as not found, so Load is
    // reached only through a real database.
    if (!assets || !assets->Exists(path)) ThrowAt(*this, "asset '" + path + "' not found");
    return Ref<Object>(assets->Load(path));
}

Ref<Object> PlainReadContext::ResolveObject(const Json&) {
    ThrowAt(*this, "scene objects cannot be referred to here");
}

Ref<Object> PlainReadContext::ResolveComponent(const Json&) {
    ThrowAt(*this, "scene components cannot be referred to here");
}

}  // namespace Engine
