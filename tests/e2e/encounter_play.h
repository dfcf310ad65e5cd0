#pragma once
// Playing the game scene's 2D encounters by touch, as a player would: walking
// up to a villager with taps on the ground in front of them, waiting for the
// overlay, pressing option buttons and the final tap. Every step checks that
// the game gets there and gives up (with a test failure) when it does not.
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"
#include "tests/e2e/game_run.h"
#include "tests/inventory/bag_fixture.h"

namespace QuillfenTest {

/// Any object of that name, active or not; null when there is none.
Engine::GameObject* FindAny(GameRun& run, const std::string& name);
/// Whether the object of that name exists and is active in the hierarchy.
bool Shown(GameRun& run, const std::string& name);
/// Taps the ground just in front of `who`, again as they move, until the encounter overlay is shown
/// (at most `seconds`); false when it never is.
bool WalkUpTo(GameRun& run, const std::string& who, float seconds = 90);
/// Frames until `name` is shown (at most `seconds`); false when it never is.
bool WaitForShown(GameRun& run, const std::string& name, float seconds = 20);
/// Waits for the three option buttons and gives the player a moment to read them.
bool WaitForChoices(GameRun& run);
/// Presses option `number` (1 to 3) of the choice on show.
void Choose(GameRun& run, int number);
/// Waits until the last line has been typed out, taps to end the encounter and waits for the world.
bool FinishEncounter(GameRun& run);
/// The text the other character's box shows now.
std::string OtherLine(GameRun& run);

/// The current value of the game's survival value or trait asset `name` ("PlayerStamina").
float Value(GameRun& run, const std::string& name);
/// The family's bag.
Quillfen::Player::Inventory& Bag(GameRun& run);

/// Counts the raises of one of the game's events while it lives.
struct Raises {
    Raises(GameRun& run, const std::string& name);
    ~Raises();
    int count() const { return static_cast<int>(log.size()); }
    Engine::Ref<Quillfen::Events::GameEvent> event;
    std::vector<std::string> log;
    EventRecorder recorder;
};

}  // namespace QuillfenTest
