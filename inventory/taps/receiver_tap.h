#pragma once
// Receiver taps during the item-use state: a tap on the mother or the child
// counts into the two shared values that item use reads (TapCount, and
// EnumPointer for the child). These components answer only while
// UseItemActive, which flips on every raise of ItemUseState, so they suit an
// item user that raises that one event both when the state begins and ends.
#include "core/data/float_variable.h"
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Player {

class ReceiverTap : public Engine::Component, public Events::IEventListener {
public:
    Engine::Ref<Data::FloatVariable> EnumPointer;  ///< The chosen receiver (0 mother, 1 child, 3 cancel).
    Engine::Ref<Data::FloatVariable> TapCount;     ///< Receiver taps counted so far.
    Engine::Ref<Events::GameEvent> ItemUseState;   ///< Each raise flips UseItemActive.
    bool UseItemActive = false;                    ///< Taps count only while true.

    void OnActivate() override { listening.Listen(ItemUseState, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override { UseItemActive = !UseItemActive; }

protected:
    template <class T> static void DescribeFields(Engine::TypeBuilder<T>& t);
    /// Counts one tap (and `receiverStep` into EnumPointer) when the event is
    /// fresh and the state is on; marks the event used.
    void Count(Engine::PointerEventData& data, float receiverStep);

private:
    Events::ListenWhileActive listening;
};

/// A tap (press and release) on the mother: receiver 0. It counts on the
/// click only: the engine hands every press to every component, so reacting to
/// the press as well would count each tap twice.
class PlayerItemRaycast final : public ReceiverTap {
public:
    static void Describe(Engine::TypeBuilder<PlayerItemRaycast>& t);
    void OnPointerClick(Engine::PointerEventData& data) override { Count(data, 0); }
};

/// A press on the child: receiver 1 after one tap, 2 after two.
class KidItemRaycast final : public ReceiverTap {
public:
    static void Describe(Engine::TypeBuilder<KidItemRaycast>& t);
    void OnPointerDown(Engine::PointerEventData& data) override { Count(data, 1); }
};

}  // namespace Quillfen::Player
