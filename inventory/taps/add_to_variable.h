#pragma once
// Receiver taps reached through events: the game's item use raises no toggle,
// so these follow the IsUsingItem flag instead. A raise of PlayerClicked counts
// a tap on the mother, KidClicked a tap on the child (and moves the receiver
// on), while the flag is set. Any ground press, release or click cancels: tap
// count 2 and receiver 3, always, so a ground tap also clears a selection.
#include "core/data/float_variable.h"
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/item_flags.h"

namespace Quillfen::Player {

class AddToPlayerVariable final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AddToPlayerVariable>& t);

    Engine::Ref<Data::FloatVariable> TapCount;   ///< Receiver taps counted so far.
    Engine::Ref<IsUsingItem> IsUsing;            ///< Taps count only while its flag is set.
    Engine::Ref<Events::GameEvent> PlayerClicked;  ///< A tap on the mother.

    void OnActivate() override { listening.Listen(PlayerClicked, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override;

private:
    Events::ListenWhileActive listening;
};

class AddToKidVariable final : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AddToKidVariable>& t);

    Engine::Ref<Data::FloatVariable> TapCount;  ///< Receiver taps counted so far.
    Engine::Ref<Data::FloatVariable> Enum;      ///< The chosen receiver.
    Engine::Ref<IsUsingItem> IsUsing;           ///< Taps count only while its flag is set.
    Engine::Ref<Events::GameEvent> KidClicked;  ///< A tap on the child.

    void OnActivate() override { listening.Listen(KidClicked, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override;

private:
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Player

class AddToGroundVariable final : public Engine::Component, public Quillfen::Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AddToGroundVariable>& t);

    Engine::Ref<Quillfen::Data::FloatVariable> TapCount;      ///< Set to 2 by every ground event.
    Engine::Ref<Quillfen::Data::FloatVariable> Enum;          ///< Set to 3 (cancel) by every ground event.
    Engine::Ref<Quillfen::Player::IsUsingItem> IsUsing;       ///< Not consulted: the ground always cancels.
    Engine::Ref<Quillfen::Events::GameEvent> GroundClicked;   ///< A click on the ground.
    Engine::Ref<Quillfen::Events::GameEvent> PointerUp;       ///< A release on the ground.
    Engine::Ref<Quillfen::Events::GameEvent> PointerDown;     ///< A press on the ground.

    void OnActivate() override;
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override;

private:
    Quillfen::Events::ListenWhileActive listening;
};
