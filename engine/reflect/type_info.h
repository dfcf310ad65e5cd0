#pragma once
// Reflection of authored types: their fields (in declaration order, base
// class first) and the operations wired responses may call. Light to
// include; the builder that fills it lives in describe.h.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/content_place.h"
#include "engine/reflect/argument.h"

namespace Engine {

class Object;
class TypeInfo;
class TypeRegistry;
class AssetDatabase;
using Json = nlohmann::ordered_json;

enum class TypeKind { Component, Asset, Record, Enum, GameObject };

/// Resolves references while fields are read, and says where an error is.
class ReadContext : public ContentPlace {
public:
    /// Resolvers; each throws ContentError (with Where()) when the target is unknown.
    virtual Ref<Object> ResolveAsset(const Json& ref, const TypeInfo* expected) = 0;
    virtual Ref<Object> ResolveObject(const Json& ref) = 0;     ///< {"object": id}
    virtual Ref<Object> ResolveComponent(const Json& ref) = 0;  ///< {"component": id}
    /// The most entries a list read here may hold; a longer one is refused before
    /// any entry is read. Content has no limit of its own; saves set one.
    virtual std::size_t MaxListLength() const { return static_cast<std::size_t>(-1); }
};

/// Reads and writes one kind of value from and to JSON.
class ValueCodec {
public:
    virtual ~ValueCodec() = default;
    /// Throws ContentError naming ctx.Where() and what was expected.
    virtual void Read(void* value, const Json& json, ReadContext& ctx) const = 0;
    virtual void Write(const void* value, Json& json) const = 0;
    /// What the JSON must look like, for messages ("a number", "a list of texts", ...).
    virtual std::string Expected() const = 0;
};

/// One described field.
struct FieldInfo {
    std::string name;                         ///< As authored and saved.
    std::function<void*(void*)> access;       ///< From a pointer to the described type to the field.
    std::shared_ptr<const ValueCodec> codec;  ///< Reads and writes the field's value.
};

/// One operation callable from wired responses.
struct MethodInfo {
    std::string name;                         ///< As authored.
    ArgKind argument = ArgKind::None;         ///< Kind of its one argument.
    const TypeInfo* argumentType = nullptr;   ///< For ArgKind::Object: the referenced type, null for any.
    std::function<void(Object&, const Argument&)> invoke;  ///< Calls it on a target of the owning type.
};

class TypeInfo {
public:
    std::string name;                 ///< Dotted full name, e.g. "Quillfen.Data.FloatVariable".
    TypeKind kind = TypeKind::Record;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;   ///< Described base class, if any.
    std::vector<FieldInfo> fields;    ///< Base fields first, then own, in declaration order.
    std::vector<MethodInfo> methods;  ///< Base operations included.
    unsigned moments = 0;             ///< Components: which per-frame moments the class overrides.
    std::function<std::shared_ptr<Object>()> create;  ///< Components and assets (type stamped).
    void* (*objectToSelf)(Object*) = nullptr;         ///< Objects: the pointer FieldInfo::access takes.
    std::function<void*()> createRecord;              ///< Records: new, caller deletes via destroyRecord.
    std::function<void(void*)> destroyRecord;
    std::vector<std::pair<std::string, long long>> enumValues;  ///< Enums: names and values.

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;  ///< Same type or derived from it.
    /// The names of its fields, "A, B, C", for messages.
    std::string FieldNames() const;
};

/// Every described type, by name and by C++ type.
class TypeRegistry {
public:
    TypeRegistry();  ///< Registers the engine's own types (Engine.GameObject, Engine.Asset, ...).
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    /// The type of a live object (its most derived described class).
    const TypeInfo* TypeOf(const Object& object) const;

    // Registration (see describe.h for Register<T> and RegisterEnum<E>).
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);

    /// Sets Object::Type on objects made outside the registry's factories.
    void Stamp(Object& object) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

}  // namespace Engine
