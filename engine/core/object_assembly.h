#pragma once
// The few steps that put a tree of objects together outside any scene, for the
// readers of content: nothing is announced to the systems and no lifecycle
// moment runs, so a tree refused half-way leaves no trace. The objects join a
// scene only through Place; the World activates them afterwards.
#include <memory>

namespace Engine {

class Component;
class GameObject;
class Scene;

class ObjectAssembly {
public:
    /// Sets the authored active flag without activating or deactivating anything.
    static void SetActiveFlag(GameObject& object, bool active);
    /// Makes `component` (fresh from its type's factory) the last component of `object`.
    /// `moments` are the per-frame moments its class overrides.
    static void Attach(GameObject& object, std::shared_ptr<Component> component, unsigned moments, bool enabled);
    /// Appends `child`, a root so far, to `parent`'s children; the caller has refused cycles.
    static void Adopt(GameObject& parent, GameObject& child);
    /// Hands `object` to `scene`; parentless objects become its last root.
    static void Place(Scene& scene, std::shared_ptr<GameObject> object);
};

}  // namespace Engine
