/*
 * Polls the key each frame and runs one response from an ordered list. GoBack is registered as a
 * method too, so a wired button can take the same path as the key.
 */
#include "survival/menus/back_key.h"

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void BackKey::Way::Describe(Engine::TypeBuilder<Way>& t) {
    t.Field("WhenActive", &Way::WhenActive);
    t.Field("Response", &Way::Response);
}

void BackKey::Describe(Engine::TypeBuilder<BackKey>& t) {
    t.Base<Engine::Component>();
    t.Field("Ways", &BackKey::Ways);
    t.Method("GoBack", &BackKey::GoBack);
}

void BackKey::OnFrame() {
    if (world().input().GetKeyDown(Engine::Key::Escape)) GoBack();
}

void BackKey::GoBack() {
    for (const Way& way : Ways) {
        // An authored object that is gone (destroyed) never applies again; no object always does.
        const bool always = way.WhenActive.Raw() == nullptr;
        const Engine::GameObject* when = way.WhenActive.Get();
        if (!always && !(when && when->activeInTree())) continue;
        way.Response.Invoke();
        // Leaving right after the response means the loop does not touch Ways again, whatever the
        // response has changed.
        return;
    }
}

}  // namespace Quillfen::UI
