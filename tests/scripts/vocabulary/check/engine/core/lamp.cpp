/*
 * Gives the vocabulary check former names in many positions: method definitions, accessors, a tag,
 * a wait, a method pointer and a log text.
 */
#include "engine/core/lamp.h"

void Lamp::Awake() {
    gameObject()->transform().SetPosition({});
    Camera* eye = GetComponent<Camera>();
    if (entity()->CompareTag("MainCamera")) eye->Depth = 1;
}

Routine Lamp::Blink() {
    co_await WaitForSeconds{world().time().deltaTime()};
    RaycastHit hit;
    FindFirst<RectTransform>()->anchorMin = {0, 0};
    frames.Add(&Lamp::Update);
    Log("OnEnable ran");
    hit.gameObject = nullptr;
}
