#include "survival/menus/pause_panel.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void PausePanel::Describe(Engine::TypeBuilder<PausePanel>& t) {
    t.Base<Engine::Component>();
    t.Field("Panel", &PausePanel::Panel);
    t.Method("Open", &PausePanel::Open);
    t.Method("Close", &PausePanel::Close);
    t.Method("Toggle", &PausePanel::Toggle);
}

void PausePanel::Open() {
    if (open) return;
    open = true;
    timeScaleBefore = world().time().gameSpeed;
    world().time().gameSpeed = 0;
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void PausePanel::Close() {
    if (!open) return;
    open = false;
    world().time().gameSpeed = timeScaleBefore;
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void PausePanel::Toggle() {
    if (open) Close();
    else Open();
}

// The time scale belongs to the whole run: a panel that goes while open must not leave the next scene frozen.
void PausePanel::OnDeactivate() {
    if (open) {
        open = false;
        world().time().gameSpeed = timeScaleBefore;
    }
}

}  // namespace Quillfen::UI
