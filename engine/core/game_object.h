#pragma once
// A scene object: name, tag, layer, active flag, transform and an ordered list
// of components. Created by the World (or a scene load) and owned by its scene;
// destroyed at the end of the frame by World::Destroy.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    Transform& placement() { return transformData; }
    const Transform& placement() const { return transformData; }
    World& world() const { return *worldPtr; }
    /// The scene holding this object (the persistent scene for objects that survive loads).
    Scene* scene() const { return scenePtr; }

    std::string tag;  ///< Tag matched by FindFirstWithTag and collider tests; empty for an untagged object.
    int layer = 0;    ///< 0..31, used by culling masks and ray-cast masks.

    bool switchedOn() const { return activeFlag; }
    bool activeInTree() const;
    /// Activates or deactivates this object and, through the hierarchy, its subtree.
    void SetActive(bool value);
    bool HasTag(std::string_view t) const { return tag == t; }

    /// Adds a component of type T (created by the engine, lifecycle handled).
    template <class T>
    T& AddComponent();
    /// Adds a component made elsewhere (content loading); the object takes ownership.
    Component& AddComponent(std::shared_ptr<Component> component, unsigned moments);

    const std::vector<std::shared_ptr<Component>>& components() const { return componentList; }

    template <class T> T* FindComponent() const;
    template <class T> T* FindComponentBelow(bool includeInactive = false) const;
    template <class T> T* FindComponentAbove() const;
    template <class T> void FindComponents(std::vector<T*>& out) const;
    template <class T> void FindComponentsBelow(std::vector<T*>& out, bool includeInactive = false) const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class ObjectAssembly;
    World* worldPtr;
    Scene* scenePtr = nullptr;
    std::size_t ownedSlot = 0;     ///< Position in its scene's owned list.
    Transform transformData;
    bool activeFlag = true;
    bool beingDestroyed = false;   ///< Set while its destruction runs; reads as inactive.
    std::vector<std::shared_ptr<Component>> componentList;
};

/// Which per-frame moments a component class overrides.
namespace Moments {
inline constexpr unsigned OnFrame = 1, OnLateFrame = 2, OnPhysicsStep = 4;

template <class T>
constexpr unsigned Of() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) m |= OnFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) m |= OnLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) m |= OnPhysicsStep;
    return m;
}
}  // namespace Moments

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>();
    T& ref = *c;
    AddComponent(std::move(c), Moments::Of<T>());
    return ref;
}

template <class T>
T* GameObject::FindComponent() const {
    for (auto& c : componentList)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::FindComponents(std::vector<T*>& out) const {
    for (auto& c : componentList)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::FindComponentBelow(bool includeInactive) const {
    if (!includeInactive && !activeInTree()) return nullptr;
    if (auto* t = FindComponent<T>()) return t;
    for (Transform* child : transformData.children())
        if (auto* t = child->entity().FindComponentBelow<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::FindComponentsBelow(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInTree()) return;
    FindComponents<T>(out);
    for (Transform* child : transformData.children())
        child->entity().FindComponentsBelow<T>(out, includeInactive);
}

template <class T>
T* GameObject::FindComponentAbove() const {
    for (const Transform* t = &transformData; t; t = t->parent())
        if (auto* c = t->entity().FindComponent<T>()) return c;
    return nullptr;
}

}  // namespace Engine
