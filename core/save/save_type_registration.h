#pragma once
// Making a type savable. Include this only in .cpp files (it pulls in
// describe.h and nlohmann-json).
//
//   Quillfen::RegisterSaveType<Quillfen::StorableCollection<ItemIDPair>>(registry);
//
// StorableCollection<E> and StringPair<E> instances are registered as records
// under their tag's name ("Quillfen.StorableCollection[[int]]"), elements
// first; any other record or asset type must already be registered.
#include <string>
#include <type_traits>

#include "core/save/exact_vector_codec.h"
#include "core/save/save_types.h"
#include "core/save/storable_collection.h"
#include "core/save/type_tag.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

template <class T>
void StorableCollection<T>::Describe(Engine::TypeBuilder<StorableCollection<T>>& t) {
    t.Field("Collection", &StorableCollection<T>::Collection);
}

template <class T>
void StringPair<T>::Describe(Engine::TypeBuilder<StringPair<T>>& t) {
    t.Field("Key", &StringPair<T>::Key);
    t.Field("Value", &StringPair<T>::Value);
}

/// The element type of a StorableCollection or StringPair instance.
template <class T> struct SaveGeneric : std::false_type {};
template <class E> struct SaveGeneric<StorableCollection<E>> : std::true_type {
    using Element = E;
    static constexpr const char* name = "Quillfen.StorableCollection";
};
template <class E> struct SaveGeneric<StringPair<E>> : std::true_type {
    using Element = E;
    static constexpr const char* name = "Quillfen.StringPair";
};

/// The tag written for values of type T.
template <class T>
std::string SaveTag(const Engine::TypeRegistry& registry) {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, Engine::Vector3>) return QualifiedTag("Engine.Vector3");
    else if constexpr (std::is_same_v<T, Engine::Quaternion>) return QualifiedTag("Engine.Quaternion");
    else {
        const Engine::TypeInfo* info = registry.Find<T>();
        if (!info) throw std::logic_error(std::string("save type not registered: ") + typeid(T).name());
        return QualifiedTag(info->name);
    }
}

/// Makes an already described type (or Vector3, Quaternion) savable.
template <class T>
void AddSaveType(const Engine::TypeRegistry& registry) {
    SaveType type;
    type.tag = SaveTag<T>(registry);
    type.cppType = typeid(T);
    if constexpr (std::is_base_of_v<Engine::Asset, T>) {
        const Engine::TypeInfo* info = registry.Find<T>();
        type.write = [info](const void* v, Engine::Json& out) { Engine::WriteFields(*info, v, out); };
        type.read = [info](const Engine::Json& j, Engine::ReadContext& ctx) -> std::shared_ptr<const void> {
            auto asset = std::make_shared<T>();
            Engine::ReadFields(*info, asset.get(), j, ctx);
            return asset;
        };
    } else {
        std::shared_ptr<const Engine::ValueCodec> codec;
        if constexpr (std::is_same_v<T, Engine::Vector3> || std::is_same_v<T, Engine::Quaternion>)
            codec = std::make_shared<ExactVectorCodec<T>>();
        else
            codec = Engine::MakeCodec<T>(registry);
        type.write = [codec](const void* v, Engine::Json& out) { codec->Write(v, out); };
        type.read = [codec](const Engine::Json& j, Engine::ReadContext& ctx) -> std::shared_ptr<const void> {
            auto value = std::make_shared<T>();
            codec->Read(value.get(), j, ctx);
            return value;
        };
    }
    SaveTypes::Shared().Add(std::move(type));
}

/// Registers T (and the generic instances it is made of) as needed and makes it savable.
template <class T>
void RegisterSaveType(Engine::TypeRegistry& registry) {
    if constexpr (SaveGeneric<T>::value) {
        using E = typename SaveGeneric<T>::Element;
        if constexpr (SaveGeneric<E>::value) RegisterSaveType<E>(registry);
        if (!registry.Find<T>()) {
            const std::string argument[] = {SaveTag<E>(registry)};
            Engine::Register<T>(registry, GenericName(SaveGeneric<T>::name, argument));
        }
    }
    AddSaveType<T>(registry);
}

}  // namespace Quillfen
