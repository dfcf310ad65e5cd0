// A speech bubble typing lines and showing options, in a canvas over the real world loop.
#include "encounters/speech_bubbles.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "story/typewriter.h"
#include "tests/story/bubble_fixture.h"

using Quillfen::Story::Dialog;
using Quillfen::Story::DialogSource;
using Quillfen::Story::DialogType;
using StoryTest::BubbleStage;
namespace Typewriter = Quillfen::Story::Typewriter;
using Next = Quillfen::Story::NextCallback;
using Options = Quillfen::Story::OptionCallback;

namespace {

/// Frames a phase of `seconds` lasts when each frame adds `dt` after it is shown.
int PhaseFrames(float seconds, float dt) {
    int frames = 0;
    // Adds up the time frame by frame instead of dividing, to count a partly used last frame
    // whole. A fade of 0.391 s at 0.02 s a frame takes 20 frames: the timer is at 0.38 for the
    // twentieth and at 0.40 the phase is over.
    for (float timer = 0; timer < seconds; timer += dt) ++frames;
    return frames;
}

Dialog Line(const std::string& text) { return Dialog(DialogType::Speech, {text}, DialogSource::Mother); }

/// Starts the line routine on the mother's bubble and records the text it shows each frame until it ends.
std::vector<std::string> TypeOut(BubbleStage& stage, const std::string& line, bool tapEveryFrame = false) {
    stage.bubbles->SetActive(true);
    auto& bubble = *stage.mother.bubble;
    Engine::RoutineHandle typing = bubble.StartRoutine(bubble.Display(Line(line), Next([](bool) {})));
    // Starting the routine runs it up to its first wait, so the first entry is the text before any
    // frame has passed. Entry n is then the text after n frames, and the number of frames is the
    // size less one.
    std::vector<std::string> shown{stage.mother.text->text};
    // The limit of 1000 entries ends the loop if the routine never finishes.
    while (typing.IsRunning() && shown.size() < 1000) {
        stage.scene.world->input().BeginFrame();
        // Marked between BeginFrame and Step, so the step sees a tap in that very frame.
        if (tapEveryFrame) stage.scene.world->input().MarkAnyDown();
        stage.scene.world->Step(stage.dt);
        shown.push_back(stage.mother.text->text);
    }
    return shown;
}

}  // namespace

TEST(SpeechBubbles, TypesEachWordForItsTimeAndEndsWithTheWordsAndALineBreak) {
    struct Case {
        const char* line;
        float dt;
        const char* last;
        // Words are counted by splitting at each single blank. Two blanks in a row enclose an
        // empty word, so "two  blanks" has three, and the empty line still counts as one.
        int words;
    } cases[] = {{"Hello", 0.02f, "Hello\n", 1},
                 {"Hello there", 0.02f, "Hello there\n", 2},
                 {"Bread for you", 0.02f, "Bread for you\n", 3},
                 {"The light is going fast", 1 / 60.0f, "The light is going fast\n", 5},
                 {"two  blanks", 0.02f, "two  blanks\n", 3},
                 {"", 0.02f, "\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.line + "' at " + std::to_string(c.dt));
        for (bool taps : {false, true}) {
            BubbleStage stage;
            stage.dt = c.dt;
            const std::vector<std::string> shown = TypeOut(stage, c.line, taps);
            // The first word always takes its fade, the second adds its own shorter one, and each
            // further word adds one fixed step. "Bread for you" at 0.02 s takes 20 frames, then
            // 13, then one word step.
            int expected = PhaseFrames(Typewriter::kFirstWordFade, c.dt);
            if (c.words > 1) expected += PhaseFrames(Typewriter::kSecondWordFade, c.dt);
            if (c.words > 2) expected += (c.words - 2) * PhaseFrames(Typewriter::kWordStep, c.dt);
            // taps never hurry the typing
            EXPECT_EQ(static_cast<int>(shown.size()) - 1, expected) << (taps ? "tapping" : "untouched");
            EXPECT_EQ(shown.back(), c.last);
            EXPECT_TRUE(stage.mother.line->switchedOn());
            EXPECT_EQ(stage.mother.bubble->CurrentType, DialogType::Speech);
        }
    }
}

TEST(SpeechBubbles, FadesTheFirstTwoWordsInAndShowsFurtherWordsWhole) {
    BubbleStage stage;
    const std::vector<std::string> shown = TypeOut(stage, "Bread for you");
    // At 0.02 s a frame this is 20 and the second fade is 13, so the second word starts at entry
    // 20 and the third at entry 33.
    const int first = PhaseFrames(Typewriter::kFirstWordFade, stage.dt);
    const int second = PhaseFrames(Typewriter::kSecondWordFade, stage.dt);
    EXPECT_EQ(shown[0], "<alpha=#00>Bread</color>");
    // 0.1 s into the first fade: 0.1 × 256 ÷ 0.391 = 65.47, so 0x41
    EXPECT_EQ(shown[5], "<alpha=#41>Bread</color>");
    // When the first fade ends, its word loses the markup and the second starts fully transparent.
    EXPECT_EQ(shown[static_cast<std::size_t>(first)], "Bread <alpha=#00>for</color>");
    EXPECT_EQ(shown[static_cast<std::size_t>(first + 5)], "Bread <alpha=#67>for</color>");  // 0.1 × 256 ÷ 0.2465
    // The third word appears without any fade. The line break is not there yet, as it is added
    // only when the last word's time is over.
    EXPECT_EQ(shown[static_cast<std::size_t>(first + second)], "Bread for you");
    EXPECT_EQ(shown.back(), "Bread for you\n");
}

// A line whose text is exactly "Next" is not typed. It only replaces the stored callback, and the
// routine ends without waiting for a frame.
TEST(SpeechBubbles, ALineNextShowsNothingAndKeepsTheNewCallback) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    auto& bubble = *stage.mother.bubble;
    stage.mother.text->text = "before";
    int calls = 0;
    // The old callback adds 100 and the new one adds 1, so a total of 1 proves that the old one
    // was replaced and that Display called neither.
    bubble.Next = [&](bool) { calls += 100; };
    Engine::RoutineHandle typing = bubble.StartRoutine(bubble.Display(Line("Next"), Next([&](bool) { ++calls; })));
    EXPECT_FALSE(typing.IsRunning());
    EXPECT_FALSE(stage.mother.line->switchedOn());
    EXPECT_EQ(stage.mother.text->text, "before");
    ASSERT_TRUE(bubble.Next);
    bubble.Next(true);
    EXPECT_EQ(calls, 1);
}

TEST(SpeechBubbles, ConfirmHidesTheBubbleAndCallsNextAtOnceEvenWhileTyping) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    auto& bubble = *stage.mother.bubble;
    std::vector<bool> confirmed;
    Engine::RoutineHandle typing =
        bubble.StartRoutine(bubble.Display(Line("The light is going fast"), Next([&](bool c) { confirmed.push_back(c); })));
    // Three frames of 0.02 s put the tap inside the first word's fade, long before the line is
    // complete.
    for (int i = 0; i < 3; ++i) stage.Frame();
    stage.Tap(stage.mother);
    EXPECT_FALSE(stage.mother.line->switchedOn());
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    // the typing goes on unseen to its end
    EXPECT_TRUE(typing.IsRunning());
    // Confirm switches off the line container but leaves the routine alone, so the text still
    // reaches its final form while hidden.
    stage.FramesUntil([&] { return !typing.IsRunning(); });
    EXPECT_EQ(stage.mother.text->text, "The light is going fast\n");
    EXPECT_FALSE(stage.mother.line->switchedOn());
    // without a callback Confirm only hides
    bubble.Next = nullptr;
    stage.mother.line->SetActive(true);
    bubble.Confirm();
    // With no callback stored, both forms of Confirm must cope, and the record of calls stays at
    // one.
    bubble.Confirm(2);
    EXPECT_FALSE(stage.mother.line->switchedOn());
    EXPECT_EQ(confirmed.size(), 1u);
}

TEST(SpeechBubbles, AnOptionSetFillsTheButtonsInOrderAndLeavesTheRestEmpty) {
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> expected;
    } cases[] = {{{"Help her", "Share bread", "Walk on"}, {"Help her", "Share bread", "Walk on"}},
                 {{"Help her", "Share bread", ""}, {"Help her", "Share bread", ""}},
                 {{"Help her", "Share bread"}, {"Help her", "Share bread", ""}},
                 {{"Go on"}, {"Go on", "", ""}}};
    for (const Case& c : cases) {
        BubbleStage stage;
        stage.bubbles->SetActive(true);
        auto& bubble = *stage.mother.bubble;
        // Old text on every button makes one that the new set fails to overwrite or clear show up.
        for (Engine::UI::Button* b : stage.mother.options) b->entity()->FindComponentBelow<Engine::UI::Text>(true)->text = "old";
        // The option callback selects the form of Display that fills the buttons at once, without
        // a routine to run.
        bubble.Display(Dialog(DialogType::Choice, c.options, DialogSource::Mother), Options([](int) {}));
        EXPECT_EQ(bubble.CurrentType, DialogType::Choice);
        EXPECT_TRUE(stage.mother.choices->switchedOn());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stage.mother.options[i]->entity()->FindComponentBelow<Engine::UI::Text>(true)->text,
                      c.expected[static_cast<std::size_t>(i)]);
        // The container in use follows the current type: the choices for a Choice, the line for
        // Speech.
        EXPECT_EQ(bubble.ContainerInUse(), stage.mother.choices);
        // a line afterwards puts the bubble back to its line container
        Engine::RoutineHandle typing = bubble.StartRoutine(bubble.Display(Line("Hello"), Next([](bool) {})));
        stage.FramesUntil([&] { return !typing.IsRunning(); });
        EXPECT_EQ(bubble.CurrentType, DialogType::Speech);
        EXPECT_EQ(bubble.ContainerInUse(), stage.mother.line);
    }
}

TEST(SpeechBubbles, TheOptionFormWithALineOnlyTakesItsType) {
    BubbleStage stage;
    stage.bubbles->SetActive(true);
    auto& bubble = *stage.mother.bubble;
    // A Comment passed in the option form changes the current type but fills no button and opens
    // no choices.
    bubble.Display(Dialog(DialogType::Comment, {"Help her"}, DialogSource::Mother), Options([](int) {}));
    EXPECT_EQ(bubble.CurrentType, DialogType::Comment);
    EXPECT_FALSE(stage.mother.choices->switchedOn());
    EXPECT_EQ(stage.mother.options[0]->entity()->FindComponentBelow<Engine::UI::Text>(true)->text, "");
}
