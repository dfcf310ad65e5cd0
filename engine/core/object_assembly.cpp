/*
 * Writes the back pointers and list entries that tie components to objects, children to parents
 * and objects to scenes.
 */
#include "engine/core/object_assembly.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"

namespace Engine {

void ObjectAssembly::SetActiveFlag(GameObject& object, bool active) { object.activeFlag = active; }

void ObjectAssembly::Attach(GameObject& object, std::shared_ptr<Component> component, unsigned moments, bool enabled) {
    component->owner = &object;
    component->ownerRef = Ref<GameObject>(&object);
    component->moments = moments;
    component->enabledSelf = enabled;
    object.componentList.push_back(std::move(component));
}

void ObjectAssembly::Adopt(GameObject& parent, GameObject& child) {
    child.transformData.parentTransform = &parent.transformData;
    parent.transformData.childList.push_back(&child.transformData);
}

void ObjectAssembly::Place(Scene& scene, std::shared_ptr<GameObject> object) {
    object->scenePtr = &scene;
    // The slot is the index the push_back below will fill, so it must be read first.
    object->ownedSlot = scene.owned.size();
    // Adopt has to precede Place for a child, or it would be listed as a root too.
    if (!object->transformData.parentTransform) scene.roots.push_back(object.get());
    scene.owned.push_back(std::move(object));
}

}  // namespace Engine
