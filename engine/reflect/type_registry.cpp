/*
 * Stores type descriptions and answers lookups by name, by C++ type and by live object. Insert
 * feeds two maps: byName owns each description and byType points at the same one, so both routes
 * give the same address. The constructor inserts Engine.Object first because the other engine
 * types take its address as their base.
 */
#include "engine/reflect/type_info.h"

#include "engine/asset/asset.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address along the base chain, so two descriptions with equal names
    // would still count as different types.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::string TypeInfo::FieldNames() const {
    std::string names;
    for (const FieldInfo& f : fields) {
        if (!names.empty()) names += ", ";
        names += f.name;
    }
    return names.empty() ? "none" : names;
}

namespace {
std::unique_ptr<TypeInfo> EngineType(const char* name, TypeKind kind, std::type_index type, const TypeInfo* base) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->cppType = type;
    info->base = base;
    return info;
}
}  // namespace

TypeRegistry::TypeRegistry() {
    const TypeInfo& object = Insert(EngineType("Engine.Object", TypeKind::Record, typeid(Object), nullptr));
    // The cast adjusts the pointer to the Component part before it becomes void*, and gives null
    // for an object of another class.
    Insert(EngineType("Engine.Component", TypeKind::Component, typeid(Component), &object))
        .objectToSelf = [](Object* o) -> void* { return dynamic_cast<Component*>(o); };
    Insert(EngineType("Engine.Asset", TypeKind::Asset, typeid(Asset), &object)).objectToSelf =
        [](Object* o) -> void* { return dynamic_cast<Asset*>(o); };
    TypeInfo& gameObject = Insert(EngineType("Engine.GameObject", TypeKind::GameObject, typeid(GameObject), &object));
    gameObject.objectToSelf = [](Object* o) -> void* { return dynamic_cast<GameObject*>(o); };
    MethodInfo setActive;
    setActive.name = "SetActive";
    setActive.argument = ArgKind::Bool;
    // Both steps throw on a mismatch: the cast when the target is no GameObject, std::get when the
    // argument holds no bool.
    setActive.invoke = [](Object& o, const Argument& a) { dynamic_cast<GameObject&>(o).SetActive(std::get<bool>(a)); };
    gameObject.methods.push_back(std::move(setActive));
}

TypeRegistry::~TypeRegistry() = default;

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    // A stamped type wins. Otherwise the exact dynamic class is looked up, which gives null if
    // that class was never inserted.
    if (object.Type()) return object.Type();
    return Find(std::type_index(typeid(object)));
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    if (byName.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
    // Moving the unique_ptr leaves the TypeInfo where it is, so this reference and the byType
    // pointer stay valid afterwards.
    TypeInfo& stored = *info;
    // A cppType of void means the type has no C++ class to index, so it can be found by name only.
    if (stored.cppType != std::type_index(typeid(void))) byType[stored.cppType] = &stored;
    byName.emplace(stored.name, std::move(info));
    return stored;
}

void TypeRegistry::Stamp(Object& object) const {
    if (!object.type) object.type = TypeOf(object);
}

}  // namespace Engine
