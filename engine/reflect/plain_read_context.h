#pragma once
// Reading outside a scene (asset files, saved records, settings): asset paths resolve
// through the asset database when one is given; scene object and component references
// are errors there.
#include <string>

#include "engine/reflect/type_info.h"

namespace Engine {

class AssetDatabase;

class PlainReadContext final : public ReadContext {
public:
    /// `where` starts every message ("assets/x.asset", "save 'Auto'").
    explicit PlainReadContext(std::string where, AssetDatabase* assets = nullptr)
        : place(std::move(where)), assets(assets) {}
    std::string Where() const override { return PlaceWithField(place, fieldPath); }
    Ref<Object> ResolveAsset(const Json& ref, const TypeInfo* expected) override;
    Ref<Object> ResolveObject(const Json& ref) override;
    Ref<Object> ResolveComponent(const Json& ref) override;

private:
    std::string place;
    AssetDatabase* assets;
};

}  // namespace Engine
