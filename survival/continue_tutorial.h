#pragma once
// The gate of the tutorial's steps: steps are taken strictly in the order 0, 1,
// 2, ... and each at most once. Taking the expected step raises ContinueEvent
// (which moves the hints on); the first step also raises SpeechBubble. The
// tutorial variants of tapping, picking up and item use call it with their
// authored step number.
#include <array>

#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/tutorial/tutorial_continue.h"

class ContinueTutorial final : public Engine::Component, public Quillfen::Player::TutorialContinue {
public:
    static void Describe(Engine::TypeBuilder<ContinueTutorial>& t);

    static constexpr int kStepCount = 20;  ///< Steps 0 to 19.

    Engine::Ref<Quillfen::Events::GameEvent> ContinueEvent;  ///< Raised by every step taken.
    Engine::Ref<Quillfen::Events::GameEvent> SpeechBubble;   ///< Raised after step 0.
    std::array<bool, kStepCount> eventHaveBeenUsed{};       ///< Steps taken so far.
    int Pointer = 0;                                         ///< The next step expected, 0..20.

    /// Takes step `i` when it is the one expected and not yet taken; any other
    /// step does nothing (a number outside 0..19 is also a logged error).
    void RaiseContinueEvent(int i) override;
};
