#pragma once
// Remembers, beyond any saved game, that the player has finished the tutorial:
// when its end event is raised the settings store keeps "TutorialFinished".
// A player who has finished it is not walked through it again, after a
// continue, a restart or a new start: the tutorial's components named in
// SkipWhenFinished are switched off when this one is created (before they
// start, so no hint opens) and the tutorial flag is cleared.
#include <vector>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/item_flags.h"

class TutorialRecord final : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<TutorialRecord>& t);

    /// The settings key of the record ("True" once finished).
    static constexpr const char* kFinishedSetting = "TutorialFinished";

    Engine::Ref<Quillfen::Events::GameEvent> Finished;          ///< Raised when the last hint closes.
    std::vector<Engine::Ref<Engine::Component>> SkipWhenFinished;  ///< Switched off for a player who finished it.
    Engine::Ref<Quillfen::Player::InTutorialBool> TutorialBool;  ///< Cleared for a player who finished it.

    /// Whether the settings store says the tutorial was finished (a store that cannot be read says no).
    static bool HasFinished();

    void OnSetup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    /// Finished was raised: the record is kept (a failure is logged).
    void OnEventRaised() override;

private:
    Quillfen::Events::ListenWhileActive listening;
};
