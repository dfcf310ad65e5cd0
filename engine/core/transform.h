#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and
// the ordered children below it. World values are derived from the chain of
// parents on demand.
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& entity() const { return *owner; }

    // Local values, relative to the parent.
    Vector3 localPosition{0, 0, 0};                   ///< Position in the parent's space.
    Quaternion localRotation{1, 0, 0, 0};             ///< Rotation relative to the parent.
    Vector3 localScale{1, 1, 1};                      ///< Scale relative to the parent.

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 globalScale() const;
    Vector3 eulerAngles() const;            ///< World rotation as Euler degrees (0..360).
    void SetEulerAngles(Vector3 degrees);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 forward() const;  ///< World +z of this transform.
    Vector3 up() const;       ///< World +y.
    Vector3 right() const;    ///< World +x.

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 ToWorld(Vector3 local) const;
    Vector3 ToLocal(Vector3 world) const;
    Vector3 ToWorldDirection(Vector3 local) const;
    Vector3 ToLocalDirection(Vector3 world) const;

    /// Turns +z towards `target` (a world point).
    void LookAt(Vector3 target, Vector3 worldUp = Vectors::up);
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    /// Re-parents; with `keepWorld` the world pose is kept, otherwise the local one.
    /// Null makes it a root of its scene. Refuses cycles (returns false).
    bool SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const { return childList.at(static_cast<std::size_t>(index)); }
    /// Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    /// First descendant with that name, depth-first in hierarchy order; null when none.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectAssembly;
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

}  // namespace Engine
