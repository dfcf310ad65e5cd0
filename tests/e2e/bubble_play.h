#pragma once
// Playing the game scene's encounters in the world by touch: walking the mother
// towards a place with taps on the ground ahead of her, tapping speech bubbles
// once their lines are typed out and pressing the mother's choice buttons.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "tests/e2e/game_run.h"

namespace QuillfenTest {

/// Taps the ground a few metres ahead of the mother towards `place` every second until `done`
/// holds (at most `seconds`); false when it never does.
template <class Done>
bool WalkTowards(GameRun& run, Engine::Vector3 place, Done done, float seconds = 60);
/// The bubble ("Mother Bubble", "Child Bubble", "Other Bubble") whose line is shown, typed out to its end;
/// empty when none is.
std::string TypedBubble(GameRun& run);
/// The text the bubble's line shows now.
std::string BubbleText(GameRun& run, const std::string& bubble);
/// Whether the mother's choice buttons are shown.
bool ChoicesShown(GameRun& run);
/// Taps through the dialogue on show: each bubble once it is typed out, and for each choice the button
/// showing the translation of the next of `picks` (translation keys), until no dialogue runs; the lines
/// tapped, in order. Fails the test on a choice without that button, with no pick left, or when the
/// dialogue does not end within `seconds`.
std::vector<std::string> PlayBubbles(GameRun& run, std::vector<std::string> picks, float seconds = 120);
/// Whether a dialogue is running on the scene's runner.
bool DialogueRunning(GameRun& run);

void StepTowards(GameRun& run, Engine::Vector3 place);

template <class Done>
bool WalkTowards(GameRun& run, Engine::Vector3 place, Done done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / GameRun::kFrameTime); ++frame) {
        if (done()) return true;
        if (frame % 60 == 0) StepTowards(run, place);
        else run.Frame();
    }
    return done();
}

}  // namespace QuillfenTest
