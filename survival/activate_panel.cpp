/*
 * Shows a panel when an event is raised and hides it once the summed frame times reach a limit.
 * Listening stops in OnDisable, but the sum is kept there.
 */
#include "survival/activate_panel.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void ActivatePanel::OnEnable() { listening.Listen(Activate, *this); }

void ActivatePanel::OnDisable() { listening.StopAll(); }

void ActivatePanel::Update() {
    timer += world().time().deltaTime();
    // With the default limit of 0 the first Update already gets past this test.
    if (timer < TimerToDisable) return;
    if (Engine::GameObject* panel = Panel.Get(); panel && panel->activeSelf()) panel->SetActive(false);
}

void ActivatePanel::OnEventRaised() {
    if (Engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void ActivatePanel::Describe(Engine::TypeBuilder<ActivatePanel>& t) {
    t.Base<Engine::Component>();
    t.Field("Activate", &ActivatePanel::Activate);
    t.Field("Panel", &ActivatePanel::Panel);
    t.Field("TimerToDisable", &ActivatePanel::TimerToDisable);
    t.Method("OnEventRaised", &ActivatePanel::OnEventRaised);
}
