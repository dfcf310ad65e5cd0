/*
 * Keeps a scene object's active flag and component list, storing each change first and then having
 * the world refresh what it touches.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/scene.h"

namespace Engine {

GameObject::GameObject(World& world, std::string objectName) : worldPtr(&world), transformData(*this) {
    SetName(std::move(objectName));
}

GameObject::~GameObject() {
    // A component kept alive by another owner reads as destroyed from here on.
    for (auto& c : componentList) {
        c->destroyed = true;
        // The raw pointer would dangle in a component that outlives this object.
        c->owner = nullptr;
    }
}

bool GameObject::activeInTree() const {
    // The walk starts at this object, so one switched-off ancestor makes it inactive while its own
    // flag stays true.
    for (const Transform* t = &transformData; t; t = t->parent()) {
        const GameObject& o = t->entity();
        if (!o.activeFlag || o.beingDestroyed) return false;
    }
    return scenePtr && scenePtr->isLoaded;
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    if (!IsDestroyed()) worldPtr->RefreshTree(*this);
}

Component& GameObject::AddComponent(std::shared_ptr<Component> component, unsigned moments) {
    // Taken before the move below empties the pointer; the component itself stays where it is.
    Component& c = *component;
    c.owner = this;
    c.ownerRef = Ref<GameObject>(this);
    c.moments = moments;
    if (!c.Type()) worldPtr->types().Stamp(c);
    componentList.push_back(std::move(component));
    if (!IsDestroyed()) worldPtr->Refresh(c);
    return c;
}

}  // namespace Engine
