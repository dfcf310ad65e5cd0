/*
 * Shows a panel when its event is raised and hides it once a running time limit has passed,
 * listening only while the component is active.
 */
#include "survival/activate_panel.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void ActivatePanel::OnActivate() { listening.Listen(Activate, *this); }

void ActivatePanel::OnDeactivate() { listening.StopAll(); }

void ActivatePanel::OnFrame() {
    // Time accumulates whether or not the panel is showing.
    timer += world().time().frameSeconds();
    if (timer < TimerToDisable) return;
    // The state check avoids switching off a panel that is already off.
    if (Engine::GameObject* panel = Panel.Get(); panel && panel->switchedOn()) panel->SetActive(false);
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
