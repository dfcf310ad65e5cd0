#pragma once
// The root of everything the engine names and references: scene objects,
// components and assets. Objects are owned through std::shared_ptr by their
// container (a scene, a scene object, the asset database); everybody else holds
// a Ref, which reads as empty once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class TypeInfo;
/// Filled by each described type's `static void Describe(TypeBuilder<T>&)` (engine/reflect/describe.h).
template <class T> class TypeBuilder;
using ObjectId = std::uint64_t;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the run, never reused.
    ObjectId Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// True once destroyed; a destroyed object reads as empty through every Ref.
    bool IsDestroyed() const { return destroyed; }

    /// The reflected type of the most derived class, null for undescribed types.
    const TypeInfo* Type() const { return type; }

protected:
    Object();

private:
    friend class World;
    friend class AssetDatabase;
    friend class TypeRegistry;
    friend class GameObject;
    ObjectId id;
    std::string name;
    bool destroyed = false;
    const TypeInfo* type = nullptr;
};

}  // namespace Engine
