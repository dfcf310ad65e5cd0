/*
 * Ties a subscription to the active state: activation starts listening for DieEvent, deactivation
 * stops it, and a raise in between switches the death screen on. Nothing here switches the screen
 * off again.
 */
#include "survival/player_dies.h"

#include "engine/reflect/describe.h"

void PlayerDies::OnActivate() { listening.Listen(DieEvent, *this); }

void PlayerDies::OnDeactivate() { listening.StopAll(); }

void PlayerDies::OnEventRaised() {
    if (Engine::GameObject* screen = DieScreen.Get()) screen->SetActive(true);
}

void PlayerDies::Describe(Engine::TypeBuilder<PlayerDies>& t) {
    t.Base<Engine::Component>();
    t.Field("DieEvent", &PlayerDies::DieEvent);
    t.Field("DieScreen", &PlayerDies::DieScreen);
    t.Method("OnEventRaised", &PlayerDies::OnEventRaised);
}
