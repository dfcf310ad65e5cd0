/*
 * Ties the overlay's covered flag to this component's activation: set on activate, cleared on
 * deactivate.
 */
#include "survival/cover_developer_overlay.h"

#include "devtools/host/game.h"
#include "engine/reflect/describe.h"

void CoverDeveloperOverlay::Describe(Engine::TypeBuilder<CoverDeveloperOverlay>& t) { t.Base<Engine::Component>(); }

void CoverDeveloperOverlay::OnActivate() {
    // There may be no game instance, in which case nothing is covered.
    if (Game::_instance) Game::_instance->SetOverlayCovered(true);
}

void CoverDeveloperOverlay::OnDeactivate() {
    if (Game::_instance) Game::_instance->SetOverlayCovered(false);
}
