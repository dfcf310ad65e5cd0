/*
 * Adds up frame times; once the sum exceeds Timer, each further frame switches Object off again,
 * so switching it back on does not last.
 */
#include "player/pickup/disable_items.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void DisableItems::OnFrame() {
    timer += world().time().frameSeconds();
    if (timer > Timer)
        if (Engine::GameObject* object = Object.Get()) object->SetActive(false);
}

void DisableItems::Describe(Engine::TypeBuilder<DisableItems>& t) {
    t.Base<Engine::Component>();
    t.Field("Object", &DisableItems::Object);
    t.Field("Timer", &DisableItems::Timer);
}
