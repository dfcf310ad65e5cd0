/*
 * Derives world positions, rotations and scales by walking up the parent chain, and edits the
 * hierarchy that the chain is made of. Only local values are stored, so moving a parent moves its
 * whole subtree without any update, and each world setter converts back into the parent's space.
 * Re-parenting works with the World, which keeps scene membership and active state in step with
 * the new place in the tree.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"

namespace Engine {

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->ToWorld(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parentTransform ? parentTransform->ToLocal(world) : world;
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Normalizing keeps rounding errors from building up when the rotation is set again and again.
    localRotation = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * world) : world;
}

// Scales multiply per axis and ignore rotation: a parent of (2, 2, 2) and a local (1, 3, 1) give
// (2, 6, 2).
Vector3 Transform::globalScale() const {
    return parentTransform ? parentTransform->globalScale() * localScale : localScale;
}

Vector3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
Vector3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { localRotation = FromEuler(degrees); }

Vector3 Transform::forward() const { return rotation() * Vectors::forward; }
Vector3 Transform::up() const { return rotation() * Vectors::up; }
Vector3 Transform::right() const { return rotation() * Vectors::right; }

Matrix4 Transform::localToWorldMatrix() const {
    // Read from the right: scale, then rotate, then move, the same order as in ToWorld.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1.0f), localScale);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::ToWorld(Vector3 local) const {
    Vector3 p = localRotation * (localScale * local) + localPosition;
    return parentTransform ? parentTransform->ToWorld(p) : p;
}

// Undoes ToWorld from the outermost parent inwards. With position x = 1, scale 2 and no rotation,
// local 3 becomes world 7, and (7 - 1) / 2 gives 3 again. No scale on the chain may have a zero
// component.
Vector3 Transform::ToLocal(Vector3 world) const {
    Vector3 p = parentTransform ? parentTransform->ToLocal(world) : world;
    return (glm::inverse(localRotation) * (p - localPosition)) / localScale;
}

// Applies rotation only, so the length of the vector is kept whatever the scale.
Vector3 Transform::ToWorldDirection(Vector3 local) const { return rotation() * local; }

Vector3 Transform::ToLocalDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // A target within about a millionth of a unit gives no usable direction; the rotation stays as
    // it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parentTransform) return true;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return false;
    GameObject& self = *owner;
    World& world = self.world();
    const bool wasActive = self.activeInTree();
    // The world pose has to be read while the old parent is still linked, since it is computed
    // through that link.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = globalScale();

    // Detach comes before the link changes because it takes the object off its current parent's
    // children or its scene's roots.
    world.Detach(self);
    parentTransform = newParent;
    Scene* scene = newParent ? newParent->owner->scenePtr : self.scenePtr;
    if (newParent) newParent->childList.push_back(this);
    else if (scene) scene->roots.push_back(&self);
    if (scene && scene != self.scenePtr) world.MoveToScene(self, *scene);

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        const Vector3 parentScale = newParent ? newParent->globalScale() : Vectors::one;
        localScale = worldScale / parentScale;
    }
    // Runs last, so components that are switched on or off here see the final parent, scene and
    // pose.
    if (self.activeInTree() != wasActive) world.RefreshTree(self);
    return true;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = parentTransform ? &parentTransform->childList : nullptr;
    if (siblings) {
        auto it = std::find(siblings->begin(), siblings->end(), this);
        return static_cast<int>(it - siblings->begin());
    }
    if (!owner->scenePtr) return 0;
    const auto& roots = owner->scenePtr->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), owner) - roots.begin());
}

namespace {
template <class T>
void MoveWithin(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, against the shortened list: moving A to 1 in [A, B, C] gives [B, A,
    // C], and any index from 2 up puts it last.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parentTransform) MoveWithin(parentTransform->childList, this, index);
    else if (owner->scenePtr) MoveWithin(owner->scenePtr->roots, owner, index);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : childList) {
        if (child->owner->Name() == name) return child;
        if (Transform* found = child->Find(name)) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace Engine
